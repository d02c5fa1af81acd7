// The stage-end celebration: eight balloons, two of each picture in its column,
// rise from half a balloon below the bottom edge to the top edge in 1.0 to 2.9 s
// (the last four 0.8 s later) with the cheer, and every touch is swallowed while
// the overlay is up; the Next button lays it over a stage and the map follows.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"
#include "menus/HomeView.h"
#include "menus/MapView.h"
#include "menus/MenusFixture.h"
#include "menus/StepEndView.h"

namespace {

using engine::Node;
using menustest::kFrame;

// The tests step the game frame by frame and read the overlay's state straight from its child
// nodes. The overlay gets there either through lay(), which adds it to the main layer, or through
// the Next button's own path. A balloon's index k among the children ties the checks together: it
// gives the picture and column (k % 4 + 1) and tells the late half (k >= 4). boot() comes first in
// each test, before lay() or a screen is opened.
class Celebration : public menustest::MenusTest {
protected:
    StepEndView* lay() {
        StepEndView* view = StepEndView::create();
        if (view) QuibMainLayer::getInstance()->addChild(view);
        return view;
    }
    // Copies the child pointers, so size and indexes stay fixed while balloons leave the overlay.
    // The copy holds no references: a caller that outlasts the balloons must retain them itself.
    static std::vector<Node*> balloons(StepEndView* view) {
        return std::vector<Node*>(view->getChildren().begin(), view->getChildren().end());
    }
    static int overlays() {
        int n = 0;
        for (Node* child : QuibMainLayer::getInstance()->getChildren())
            n += dynamic_cast<StepEndView*>(child) != nullptr;
        return n;
    }
};

struct Window {
    int width, height;
};
// gtest finds this by argument-dependent lookup and prints a parameter as 768x1024 instead of raw
// bytes.
void PrintTo(const Window& w, std::ostream* out) { *out << w.width << "x" << w.height; }

// Only the size check is parameterised; tests on the plain Celebration fixture run once.
class CelebrationSizes : public Celebration, public ::testing::WithParamInterface<Window> {};

TEST_P(CelebrationSizes, EightBalloonsTwoOfEachPictureInItsColumnHalfABalloonBelowTheEdge) {
    testsupport::GameHarness::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    boot(options);
    StepEndView* view = lay();
    ASSERT_NE(view, nullptr);
    const std::vector<Node*> all = balloons(view);
    ASSERT_EQ(all.size(), 8u);
    const float scale = 2 * QuibScreenManager::getInstance()->getScreenSmallScale(768, 1024);
    std::map<std::string, int> pictures;
    for (size_t k = 0; k < all.size(); ++k) {
        Node* balloon = all[k];
        // For k = 5 this gives 5 % 4 + 1 = 2, the same as for k = 1, so both expect qiu2.png and,
        // on a 1080 wide window, x = 1080 / 5 * 2 = 432.
        const int n = int(k % 4) + 1;
        EXPECT_EQ(balloon->getPictureFile(), "common/qiu" + std::to_string(n) + ".png");
        ++pictures[balloon->getPictureFile()];
        EXPECT_FLOAT_EQ(balloon->getScaleX(), scale);
        EXPECT_FLOAT_EQ(balloon->getPositionX(), float(GetParam().width) / 5 * float(n));
        EXPECT_FLOAT_EQ(balloon->getPositionY(), -0.5f * balloon->getContentSize().height * scale);
    }
    EXPECT_EQ(pictures.size(), 4u);
    for (const auto& [file, count] : pictures) EXPECT_EQ(count, 2) << file;
}

INSTANTIATE_TEST_SUITE_P(Windows, CelebrationSizes, ::testing::Values(Window{768, 1024}, Window{1080, 1920}));

TEST_F(Celebration, TheBalloonsRiseToTheTopEdgeAndGoTheLastFourLater) {
    boot();
    // The count covers effects already played, so checks compare against this starting value.
    const size_t cheers = countEffect("hecai.mp3");
    StepEndView* view = lay();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(countEffect("hecai.mp3"), cheers + 1);
    std::vector<Node*> all = balloons(view);
    // Balloons are removed from the overlay as they finish. Without these references the
    // getParent() calls below could read a destroyed node.
    std::vector<engine::RefPtr<Node>> kept(all.begin(), all.end());
    std::vector<float> startY, highest(all.size(), -1e9f);
    for (Node* b : all) startY.push_back(b->getPositionY());
    // -1 marks a balloon still on the overlay; the first frame without a parent replaces it with a
    // time in seconds.
    std::vector<double> gone(all.size(), -1);
    // Four seconds cover the slowest late balloon: 0.8 + 2.9 = 3.7 s.
    for (int frame = 1; frame <= 4 * 60; ++frame) {
        game->stepFrames(1);
        for (size_t k = 0; k < all.size(); ++k) {
            if (gone[k] >= 0) continue;
            if (!all[k]->getParent()) {
                gone[k] = frame * kFrame;
                continue;
            }
            highest[k] = std::max(highest[k], all[k]->getPositionY());
            // The late four wait 0.8 s before they move.
            if (k >= 4 && frame <= 45) {
                EXPECT_FLOAT_EQ(all[k]->getPositionY(), startY[k]) << k;
            }
        }
    }
    const float top = float(engine::Director::getInstance()->getWinSize().height);
    for (size_t k = 0; k < all.size(); ++k) {
        ASSERT_GE(gone[k], 0) << "balloon " << k << " still there";
        // Taking off the wait lets both halves share one range: a late balloon gone at 3.0 s rose
        // for 2.2 s.
        const double rise = gone[k] - (k >= 4 ? 0.8 : 0.0);
        EXPECT_GE(rise, 1.0 - 2 * kFrame) << k;
        EXPECT_LE(rise, 2.9 + 2 * kFrame) << k;
        // Height is sampled once a frame and not after removal, so the last sample can miss the
        // top by a frame's travel. Crossing 1024 units in 1.0 s takes about 17 units a frame.
        EXPECT_NEAR(highest[k], top, 30) << k;
    }
    // The empty overlay stays until a switch removes it.
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(view->getChildrenCount(), 0u);
}

TEST_F(Celebration, EveryTouchIsSwallowedWhileTheOverlayIsUp) {
    boot();
    QuibData::getInstance()->setXuanZeType(1);
    MapView* map = open<MapView>(4);
    ASSERT_NE(map, nullptr);
    game->step(1.2);
    StepEndView* view = lay();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTouchPriority(), -2);
    // The map's stops and the button layer's gear are below it.
    tap(map->getLayoutChild("step")->getChildByTag(2));
    Node* gear = game->find("QuibButtonLayer/set_on");
    ASSERT_NE(gear, nullptr);
    tap(gear);
    // Gives a tap that slipped through time to show its effect before the state is read.
    game->step(2.0);
    EXPECT_EQ(map->getClickNode(), nullptr);
    EXPECT_FALSE(QuibButtonLayer::getInstance()->getIsOpen());
    EXPECT_EQ(switcher()->getCurrentScene(), 4);

    // Gone, it lets them through again.
    view->removeFromParent();
    // The same stop as before now reacts, so the earlier null came from the overlay and not from a
    // tap that missed.
    tap(map->getLayoutChild("step")->getChildByTag(2));
    EXPECT_NE(map->getClickNode(), nullptr);
}

TEST_F(Celebration, TheNextButtonLaysItOverTheStageAndTheMapReplacesBoth) {
    boot();
    QuibData::getInstance()->setXuanZeType(2);
    switchTo(5);
    closeAdPopups();
    Node* stage = screen();
    ASSERT_NE(stage, nullptr);
    // Shows the button directly, without playing the stage to its end.
    QuibButtonLayer::getInstance()->onNextVisible(true);
    const size_t cheers = countEffect("hecai.mp3");
    Node* next = game->find("QuibButtonLayer/next");
    ASSERT_NE(next, nullptr);
    tap(next);
    EXPECT_EQ(overlays(), 1);
    // Laying the overlay by itself adds one cheer, as the rise test shows; the Next path accounts
    // for the second.
    EXPECT_EQ(countEffect("hecai.mp3"), cheers + 2);
    // This step and the next bracket the 2.5 s delay: still scene 5 two frames before it, scene 4
    // one frame after.
    game->step(2.5 - 2 * kFrame);
    EXPECT_EQ(switcher()->getCurrentScene(), 5);
    game->step(3 * kFrame);
    EXPECT_EQ(switcher()->getCurrentScene(), 4);
    game->step(2.2);
    EXPECT_EQ(screenName(), "MapView");
    EXPECT_EQ(overlays(), 0);
}

}  // namespace
