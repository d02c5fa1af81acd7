// The hand-or-foot choice: pictures fly in at 1 s, the one pressed last sets
// XuanZeType and pulses while the other shrinks, ok shows after the first release,
// and ok sends the pictures away, lays the balloons over the screen and opens the
// map 2.5 s later. Opening the screen clears the look flags.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/LayoutReader.h"
#include "framework/QuibData.h"
#include "framework/QuibMainLayer.h"
#include "menus/MenusFixture.h"
#include "menus/StepEndView.h"
#include "menus/XuanZeView.h"

namespace {

using engine::Node;
using engine::Vec2;
using menustest::kFrame;

// Each test drives the screen through some part of its course: fly-in, press, release, ok, switch
// to the map. openChoice() returns it while touch is still off, settledChoice() once the pictures
// have landed, which is where tests of ordinary taps start. Positions are checked against shouHome
// and jiaoHome, read in SetUp from a separate copy of the layout because the screen moves its own
// pictures away at once. The mode, 1 for shou and 2 for jiao, is kept in the QuibData singleton
// and so can be read after the screen has gone.
class Choice : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        boot();
        // Where the layout puts the pictures: where they fly to.
        engine::RefPtr<Node> layout(engine::LayoutReader::createNode("xuanze.csb"));
        shouHome = layout->getChildByName("shou")->getPosition();
        jiaoHome = layout->getChildByName("jiao")->getPosition();
    }
    // The screen about 0.35 s old, its interstitial closed.
    XuanZeView* openChoice() {
        view = open<XuanZeView>(3);
        // A screen that failed to open is passed back as null for the caller's ASSERT_NE.
        if (view) closeAdPopups();
        return view;
    }
    static int mode() { return QuibData::getInstance()->getXuanZeType(); }
    static int overlays() {
        int n = 0;
        for (Node* child : QuibMainLayer::getInstance()->getChildren())
            n += dynamic_cast<StepEndView*>(child) != nullptr;
        return n;
    }
    // Fly-in done and taps open.
    XuanZeView* settledChoice() {
        if (!openChoice()) return nullptr;
        // With the 0.35 s already passed this reaches about 2.35 s, beyond the start at 1 s and
        // the flight itself.
        game->step(2.0);
        return view;
    }

    // Not an owning pointer: it must not be used once the map has replaced the screen.
    XuanZeView* view = nullptr;
    Vec2 shouHome, jiaoHome;
};

TEST_F(Choice, OpeningClearsTheLookFlagsAndKeepsAnEarlierMode) {
    QuibData* data = QuibData::getInstance();
    // The flags are raised first, so reading false afterwards proves that opening the screen
    // cleared them.
    data->setisLevel3(true);
    data->setisLevel5(true);
    data->setisLevel6(true);
    data->setXuanZeType(2);
    ASSERT_NE(openChoice(), nullptr);
    EXPECT_FALSE(data->getisLevel3());
    EXPECT_FALSE(data->getisLevel5());
    EXPECT_FALSE(data->getisLevel6());
    game->step(3.0);
    EXPECT_EQ(mode(), 2);
}

TEST_F(Choice, ThePicturesFlyInAtOneSecondWithOneSoundAndTapsOpenThen) {
    ASSERT_NE(openChoice(), nullptr);
    EXPECT_FALSE(view->getOk()->isVisible());
    // Both start outside the 768 wide window: shou mirrored to the left of it, jiao to the right.
    EXPECT_FLOAT_EQ(view->getShou()->getPositionX(), -shouHome.x);
    EXPECT_FLOAT_EQ(view->getJiao()->getPositionX(), 1500);
    EXPECT_FALSE(view->getTouchEnabled());
    // About 1.05 s after opening: touch comes on as the flight begins, not when it ends.
    game->step(0.7);
    EXPECT_TRUE(view->getTouchEnabled());
    game->step(1.1);
    EXPECT_EQ(view->getShou()->getPosition(), shouHome);
    EXPECT_EQ(view->getJiao()->getPosition(), jiaoHome);
    EXPECT_NEAR(view->getShou()->getScaleX(), 0.8, 1e-4);
    EXPECT_NEAR(view->getJiao()->getScaleY(), 0.8, 1e-4);
    EXPECT_EQ(countEffect("daojuchuxian.mp3"), 1u);
}

TEST_F(Choice, OkIsNeitherShownNorHittableBeforeAPictureWasPressedAndReleased) {
    ASSERT_NE(settledChoice(), nullptr);
    tap(view->getOk());
    // Longer than the 2.5 s that ok needs to open the map, so a tap wrongly accepted would show as
    // a scene change.
    game->step(3.0);
    EXPECT_FALSE(view->getOk()->isVisible());
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(switcher()->getCurrentScene(), 3);

    press(view->getJiao());
    EXPECT_FALSE(view->getOk()->isVisible());
    // The finger lifts away from the picture, and ok still appears: the release counts wherever it
    // happens.
    release(Vec2(384, 900));
    EXPECT_TRUE(view->getOk()->isVisible());
}

TEST_F(Choice, ThePicturePressedLastSetsTheModeAndPulsesWhileTheOtherShrinks) {
    ASSERT_NE(settledChoice(), nullptr);
    tap(view->getJiao());
    EXPECT_EQ(mode(), 2);
    EXPECT_FLOAT_EQ(view->getShou()->getScaleX(), 0.6f);
    // Both start outside the pulse's range of 0.7 to 0.8, so the first sample replaces them. The
    // 60 frames must be long enough to meet both ends of the pulse.
    float low = 1, high = 0;
    for (int i = 0; i < 60; ++i) {
        game->stepFrames(1);
        low = std::min(low, view->getJiao()->getScaleX());
        high = std::max(high, view->getJiao()->getScaleX());
    }
    EXPECT_NEAR(low, 0.7, 0.01);
    EXPECT_NEAR(high, 0.8, 0.01);

    tap(view->getShou());
    EXPECT_EQ(mode(), 1);
    EXPECT_FLOAT_EQ(view->getJiao()->getScaleX(), 0.6f);
    // A pulse left running on jiao would have moved its scale off 0.6 by now.
    game->step(0.5);
    EXPECT_FLOAT_EQ(view->getJiao()->getScaleX(), 0.6f);
    EXPECT_EQ(overlays(), 0);
}

TEST_F(Choice, APressDuringTheFlyInPutsBothPicturesWhereTheyBelong) {
    ASSERT_NE(openChoice(), nullptr);
    // Early in the flight, when the foot is coming in over the right edge.
    Node* jiao = view->getJiao();
    engine::Rect box = jiao->getWorldBoundingBox();
    // Stops once the left edge is at 760 or less, so that the tap at x = 762 lands on the picture
    // and inside the window. The 90 frame limit ends the loop if the picture never arrives.
    for (int i = 0; i < 90 && box.getMinX() > 760; ++i) {
        game->stepFrames(1);
        box = jiao->getWorldBoundingBox();
    }
    // Guards the test's premise: a picture that had already landed would pass the position checks
    // without any flight being cut short.
    ASSERT_GT(box.getMaxX(), 768) << "the foot should still be partly off screen";
    game->tapAt(Vec2(762, box.getMidY()));
    EXPECT_EQ(mode(), 2);
    EXPECT_EQ(jiao->getPosition(), jiaoHome);
    EXPECT_EQ(view->getShou()->getPosition(), shouHome);
    // A flight action still running would carry shou away from its place during this second.
    game->step(1.0);
    EXPECT_EQ(view->getShou()->getPosition(), shouHome);
}

TEST_F(Choice, OkSendsThePicturesAwayShowsTheBalloonsAndOpensTheMap) {
    ASSERT_NE(settledChoice(), nullptr);
    tap(view->getShou());
    // Read before ok is pressed, because the way out is measured from here.
    const Vec2 jiaoAt = view->getJiao()->getPosition();
    Node* ok = view->getOk();
    game->step(0.3);
    const size_t hecai = countEffect("hecai.mp3");
    press(ok);
    game->step(0.25);
    // Shrunk to nothing even before the finger is lifted, and lifted far away.
    EXPECT_FLOAT_EQ(ok->getScaleX(), 0);
    release(Vec2(10, 1000));
    EXPECT_EQ(overlays(), 1);
    // As with the Next button, two cheers are counted although only one overlay is laid.
    EXPECT_EQ(countEffect("hecai.mp3"), hecai + 2);
    EXPECT_EQ(countEffect("click_btn.mp3"), 1u);

    game->step(0.6);
    // The picture not chosen leaves sideways by 1000 units at its own height; the chosen one keeps
    // its x and moves to y = 512, half of 1024.
    EXPECT_FLOAT_EQ(view->getJiao()->getPositionX(), jiaoAt.x + 1000);
    EXPECT_FLOAT_EQ(view->getJiao()->getPositionY(), jiaoAt.y);
    EXPECT_FLOAT_EQ(view->getShou()->getPositionY(), 512);
    EXPECT_FLOAT_EQ(view->getShou()->getPositionX(), shouHome.x);

    // No tap is taken after ok.
    tap(view->getShou());
    EXPECT_EQ(mode(), 1);
    // Of the 2.5 s since the release, 0.6 s has been stepped already. This stops about two frames
    // short, and the next three frames cross the moment of the switch.
    game->step(2.5 - 0.6 - 2 * kFrame);
    EXPECT_EQ(switcher()->getCurrentScene(), 3);
    game->step(3 * kFrame);
    EXPECT_EQ(switcher()->getCurrentScene(), 4);
    game->step(2.2);
    EXPECT_EQ(screenName(), "MapView");
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(mode(), 1);
}

TEST_F(Choice, WithTheFootChosenTheHandGoesLeftAndTheFootToTheMiddle) {
    ASSERT_NE(settledChoice(), nullptr);
    tap(view->getJiao());
    const Vec2 shouAt = view->getShou()->getPosition();
    tap(view->getOk());
    game->step(0.6);
    // The mirror of the case above: shou, which came in from the left, leaves to the left, so its
    // x falls by 1000.
    EXPECT_FLOAT_EQ(view->getShou()->getPositionX(), shouAt.x - 1000);
    EXPECT_FLOAT_EQ(view->getJiao()->getPositionY(), 512);
    EXPECT_EQ(mode(), 2);
}

}  // namespace
