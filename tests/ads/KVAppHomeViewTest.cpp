// The home screen's more-apps button (rise-in, wobble, carousel, tap, art) and the
// map button that shows one promoted app.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ads/ADChaYeView.h"
#include "ads/KVAppDiTuView.h"
#include "ads/KVAppHomeView.h"
#include "engine/Layer.h"
#include "tests/ads/CrossPromoFixture.h"

using namespace adstest;

namespace {

class HomeButton : public CrossPromoTest {
protected:
    KVAppHomeView* makeButton() {
        KVAppHomeView* view = KVAppHomeView::create();
        // Each call makes a new holder and leaves the earlier one on the scene, so views from
        // previous calls stay alive while the member points to the latest.
        holder = engine::Layer::create();
        scene->addChild(holder);
        holder->addChild(view);
        return view;
    }
    static engine::Node* part(KVAppHomeView* view, const char* name) { return view->getUINode()->getChildByName(name); }
    engine::Layer* holder = nullptr;
};

TEST_F(HomeButton, TheButtonAndTheCarouselRiseInThenWobble) {
    KVAppHomeView* view = makeButton();
    engine::Node* button = part(view, "app_btn");
    engine::Node* picture = part(view, "gundong")->getChildren().at(2);
    const float h = button->getContentSize().height;
    // The expected positions are built from this height. If it were zero, start, overshoot and
    // home would coincide and the checks would say nothing.
    ASSERT_GT(h, 0);
    // Where the layout puts them.
    const float buttonHome = 130, pictureHome = 0;
    EXPECT_FLOAT_EQ(button->getPositionY(), buttonHome - 2 * h);
    EXPECT_FLOAT_EQ(picture->getPositionY(), pictureHome - 2 * h);
    step(0.3);
    // The button waits for 0.3 seconds before it starts to move.
    EXPECT_FLOAT_EQ(button->getPositionY(), buttonHome - 2 * h);
    step(1.0);  // half way up
    // The way up runs from two heights below home to 2/15 of a height above it. With a height of
    // 150 that is from -170 to 150, so halfway is -10.
    EXPECT_NEAR(button->getPositionY(), buttonHome - 2 * h + (2 * h + 2 * h / 15) / 2, 1.0);
    step(1.0);  // the overshoot above its place
    EXPECT_NEAR(button->getPositionY(), buttonHome + 2 * h / 15, 0.5);
    EXPECT_FLOAT_EQ(button->getRotation(), 0);
    // The last 0.2 seconds bring it down from the overshoot to its place, and the wobble begins
    // from there.
    step(0.2);
    EXPECT_FLOAT_EQ(button->getPositionY(), buttonHome);
    EXPECT_FLOAT_EQ(picture->getPositionY(), pictureHome);
    step(0.4);
    EXPECT_NEAR(button->getRotation(), 10, 0.5);
    // One cycle takes 1.6 seconds: 0.4 up to 10 degrees, 0.8 across to -10 and 0.4 back to 0.
    step(0.8);
    EXPECT_NEAR(button->getRotation(), -10, 0.5);
    step(0.4 + 0.4);  // back to 0, then up again: no pause between cycles
    EXPECT_NEAR(button->getRotation(), 10, 0.5);
    // The carousel picture keeps the same angle as the button, so the two move as one piece.
    EXPECT_NEAR(picture->getRotation(), 10, 0.5);
    // "app" stays folded away.
    EXPECT_FLOAT_EQ(part(view, "app")->getScaleY(), 0);
}

TEST_F(HomeButton, TheCarouselGoesOneTwoThreeNoughtAndSkipsPicturesItLacks) {
    KVAppHomeView* view = makeButton();
    EXPECT_EQ(shownCarouselPicture(view), 1);
    // One step every half second, wrapping from the last picture to index 0.
    for (int expected : {2, 3, 0, 1}) {
        step(0.5);
        EXPECT_EQ(shownCarouselPicture(view), expected);
    }
    // A new home screen starts again from the second picture.
    EXPECT_EQ(shownCarouselPicture(makeButton()), 1);

    // Two pictures only: the missing indexes are skipped.
    engine::Node* carousel = part(view, "gundong");
    // The higher index goes first. Removing index 2 first would move the last picture down into
    // its place.
    carousel->removeChild(carousel->getChildren().at(3));
    carousel->removeChild(carousel->getChildren().at(2));
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        step(0.5);
        seen.push_back(shownCarouselPicture(view));
    }
    // From picture 1 the next indexes, 2 and 3, are missing, and 0 appears within the same half
    // second: skipping costs no extra time.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1, 0}));
    // None left: the carousel ends, quietly, also when asked for a step.
    carousel->removeAllChildren();
    // Nothing is left to compare, so these steps only have to run through without failing.
    step(2);
    view->addGunDongAction();
    step(1);
}

TEST_F(HomeButton, TheDormantWobbleNeedsAnAppAndRepeats) {
    KVAppHomeView* view = makeButton();
    engine::Node* group = part(view, "app");
    ASSERT_EQ(group->getChildren().size(), 1u);
    engine::Node* app = group->getChildren().front();
    view->addAction();
    step(0.1);
    EXPECT_NEAR(app->getRotation(), 10, 0.5);
    // The cycle lasts 1.8 seconds, 0.8 of wobble and 1.0 of rest, so 0.1 seconds into the next one
    // the app is back at 10 degrees.
    step(0.7 + 1.0);  // the rest of the wobble, and its pause
    EXPECT_NEAR(app->getRotation(), 0, 0.5);
    step(0.1);
    EXPECT_NEAR(app->getRotation(), 10, 0.5);

    // No app to wobble: nothing happens (and nothing divides by zero).
    group->removeAllChildren();
    view->addAction();
    step(3);
    EXPECT_TRUE(group->getChildren().empty());
}

TEST_F(HomeButton, ATouchFromTheButtonOpensThePanelOnceWhereverItEnds) {
    KVAppHomeView* view = makeButton();
    frame();
    // The rise takes 0.3 + 2.0 + 0.2 seconds. The button's centre is read only after that, when it
    // no longer travels.
    step(2.5);  // in place
    engine::Node* button = part(view, "app_btn");
    struct Case {
        const char* how;
        bool cancel;
    };
    for (const Case c : {Case{"lifted elsewhere", false}, Case{"cancelled", true}}) {
        SCOPED_TRACE(c.how);
        const size_t before = clicks();
        // Where the touch begins decides. Both cases end it far from the button, and it must still
        // count as one click.
        touches()->touchBegan(1, centreOf(button));
        if (c.cancel)
            touches()->touchCancelled(1, {700, 900});
        else
            touches()->touchEnded(1, {700, 900});
        EXPECT_EQ(clicks(), before + 1);
        ADChaYeView* panel = findOnScene<ADChaYeView>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->getIsMoreApp());
        // Removed so that the next case finds the panel it opened itself and not this one.
        panel->removeFromParent();
    }
    // A touch beside it is refused and goes on below.
    tapAt({600, 600});
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);
    // Still one click for each of the two cases, so the touch beside the button added none.
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(HomeButton, TheChineseArtIsForTheZhCnTagOnly) {
    for (const auto& [language, picture] : std::vector<std::pair<const char*, const char*>>{
             {"zh-Hans-CN", KVAppHomeView::kPictureChinese},
             {"zh-Hant-HK", KVAppHomeView::kPictureOther},
             {"fr-FR", KVAppHomeView::kPictureOther}}) {
        SCOPED_TRACE(language);
        // The language seen in the previous round must be forgotten before the platform is given
        // its next answer.
        KVAppManager::getInstance()->resetToDefaults();
        platform->setAnswer("getLanguage", language);
        EXPECT_EQ(part(KVAppHomeView::create(), "app_btn")->getPictureFile(), picture);
    }
}

class MapButton : public CrossPromoTest {
protected:
    KVAppDiTuView* makeButton() {
        KVAppDiTuView* view = KVAppDiTuView::create();
        scene->addChild(view);
        frame();
        return view;
    }
    static engine::Node* group(KVAppDiTuView* view) { return view->getUINode()->getChildByName("app"); }
    // The map button shows its app in the first slot of the group, so the tests look at that one.
    static engine::Node* shownSlot(KVAppDiTuView* view) { return group(view)->getChildren().front(); }
};

TEST_F(MapButton, WithoutAppsItShowsNothingAndTakesNoTouch) {
    KVAppDiTuView* view = makeButton();
    EXPECT_FALSE(shownSlot(view)->isVisible());
    // The group is there but holds no visible app, so a tap on it neither clicks nor opens
    // anything.
    tap(group(view));
    EXPECT_EQ(clicks(), 0u);
    EXPECT_TRUE(opened().empty());
    // It keeps waiting: the first app shows within a second of the list.
    loadApps(someApps(1));
    // The list is looked for once a second, and the extra tenth leaves room for the retry to fall
    // due.
    play(1.1);
    EXPECT_TRUE(shownSlot(view)->isVisible());
    EXPECT_EQ(shownSlot(view)->getTag(), 1);
}

TEST_F(MapButton, ItShowsAnotherAppEveryFiveSecondsRocksAndOpensTheOneShown) {
    loadApps(someApps(8));
    // A fixed seed makes the run repeatable. It has to be set before the view is created, because
    // the first app is already drawn then.
    engine::Director::getInstance()->seedRandom(7);
    KVAppDiTuView* view = makeButton();
    ASSERT_TRUE(shownSlot(view)->isVisible());
    std::set<int> shown{shownSlot(view)->getTag()};
    for (int i = 0; i < 6; ++i) {
        const int before = shownSlot(view)->getTag();
        // Each round lasts exactly five seconds: the app must hold for 4.9 of them, and the change
        // falls into the last tenth.
        step(4.9);
        EXPECT_EQ(shownSlot(view)->getTag(), before);
        step(0.1);
        // A draw may repeat an app, so the ids are gathered in a set and only the number of
        // different ones is checked at the end.
        shown.insert(shownSlot(view)->getTag());
    }
    EXPECT_GE(shown.size(), 3u);
    // The group rocks between -15 and +15 degrees.
    float least = 0, most = 0;
    // The rotation is sampled on every frame, since the extremes are passed only briefly. The
    // tolerance of 0.6 covers a peak that falls between two frames.
    for (int i = 0; i < 60; ++i) {
        frame();
        least = std::min(least, group(view)->getRotation());
        most = std::max(most, group(view)->getRotation());
    }
    EXPECT_NEAR(least, -15, 0.6);
    EXPECT_NEAR(most, 15, 0.6);

    // Read right before the tap, because the app in the slot changes with time and the address has
    // to match the one shown now.
    const int id = shownSlot(view)->getTag();
    tap(group(view));
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://store.example/com.maker.app" + std::to_string(id)}));
}

}  // namespace
