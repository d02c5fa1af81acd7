// The logo screen counts to 100 % in 7 s while it waits for the app-open ad: home
// follows 8 s after the start without any report, 1 s after a failure, and not at
// all while a loaded ad shows; a platform that cannot show the ad counts as a failure.

#include <gtest/gtest.h>

#include "engine/LabelBMFont.h"
#include "menus/LogoView.h"
#include "menus/MenusFixture.h"
#include "platform/PlatformCallbacks.h"

namespace {

using menustest::kFrame;
using platform::Callback;

class Logo : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        boot();
        ASSERT_NE(logo(), nullptr);
    }
    static LogoView* logo() { return dynamic_cast<LogoView*>(screen()); }
    // The scene switch to home has started (it sets the scene at once).
    static bool leftForHome() { return switcher()->getCurrentScene() == 2; }
    std::string progressText() const {
        auto* text = dynamic_cast<engine::LabelBMFont*>(logo()->getProgressNode()->findDescendant("jindu"));
        return text ? text->getString() : "(none)";
    }
};

TEST_F(Logo, StartsAtNoughtWithTheLogoAndTheBannerHidden) {
    EXPECT_TRUE(game->isVisible("LogoView/logo"));
    EXPECT_TRUE(logo()->getProgressNode()->isVisible());
    EXPECT_FLOAT_EQ(logo()->getPercent(), 0);
    EXPECT_EQ(progressText(), "0%");
    EXPECT_GE(platform->countCalls("hideBanner"), 1u);
}

TEST_F(Logo, WithoutAnyReportTheBarCountsToAHundredAndHomeFollowsAtEightSeconds) {
    game->step(3.5);
    EXPECT_NEAR(logo()->getPercent(), 50, 1);
    EXPECT_EQ(progressText(), std::to_string(int(logo()->getPercent())) + "%");
    game->step(3.5 - 2 * kFrame);
    EXPECT_GE(logo()->getPercent(), 99);
    game->step(3 * kFrame);
    EXPECT_FLOAT_EQ(logo()->getPercent(), 100);
    EXPECT_EQ(progressText(), "100%");
    EXPECT_TRUE(logo()->getLogoDone());
    EXPECT_FALSE(logo()->getProgressNode()->isVisible());
    EXPECT_TRUE(game->isVisible("LogoView/logo"));

    game->step(1.0 - 2 * kFrame);
    EXPECT_FALSE(leftForHome());
    game->step(2 * kFrame);
    EXPECT_TRUE(leftForHome());
    EXPECT_EQ(platform->countCalls("showBanner"), 1u);
    game->step(2.2);
    EXPECT_EQ(screenName(), "HomeView");
}

TEST_F(Logo, AnAdLoadedAtThreeSecondsStopsTheBarNearFortyTwoAndWaitsForItsEnd) {
    game->step(3.0);
    platform->fire(Callback::OpenSuccess);
    game->step(kFrame);
    const float stopped = logo()->getPercent();
    EXPECT_NEAR(stopped, 42, 1);
    EXPECT_EQ(platform->countCalls("showOpen"), 1u);
    EXPECT_FALSE(logo()->getProgressNode()->isVisible());

    // Neither the count nor the 7 s wait goes on while the ad shows.
    game->step(20.0);
    EXPECT_FLOAT_EQ(logo()->getPercent(), stopped);
    EXPECT_FALSE(leftForHome());
    EXPECT_FALSE(logo()->getLogoDone());

    platform->fire(Callback::OpenEnd);
    game->step(1.0 - kFrame);
    EXPECT_FALSE(leftForHome());
    game->step(3 * kFrame);
    EXPECT_TRUE(leftForHome());
}

TEST_F(Logo, AFailureAtTwoSecondsHidesTheProgressAtOnceAndGoesHomeAtThree) {
    game->step(2.0);
    platform->fire(Callback::OpenFail);
    game->step(kFrame);
    EXPECT_FALSE(logo()->getProgressNode()->isVisible());
    EXPECT_TRUE(logo()->getLogoDone());
    game->step(1.0 - 2 * kFrame);
    EXPECT_FALSE(leftForHome());
    game->step(2 * kFrame);
    EXPECT_TRUE(leftForHome());
}

TEST_F(Logo, APlatformThatCannotShowTheAdLetsTheLogoGoOnAsForAFailure) {
    platform->setMissing("showOpen");
    game->step(3.0);
    platform->fire(Callback::OpenSuccess);
    game->step(kFrame);
    EXPECT_TRUE(logo()->getLogoDone());
    EXPECT_FALSE(logo()->getProgressNode()->isVisible());
    game->step(1.0);
    EXPECT_TRUE(leftForHome());
}

TEST_F(Logo, ReportsAfterTheLogoIsDoneShowNoAdAndSwitchOnlyOnce) {
    // A failure just before the 7 s wait runs out: the wait must not switch again.
    game->step(6.9);
    platform->fire(Callback::OpenFail);
    game->step(kFrame);
    const size_t hides = platform->countCalls("hideBanner");
    platform->fire(Callback::OpenSuccess);
    platform->fire(Callback::OpenEnd);
    game->step(1.1);
    EXPECT_EQ(platform->countCalls("showOpen"), 0u);
    EXPECT_TRUE(leftForHome());
    game->step(3.0);
    EXPECT_EQ(screenName(), "HomeView");
    EXPECT_EQ(platform->countCalls("showBanner"), 1u);
    // One switch: one hideBanner of its own.
    EXPECT_EQ(platform->countCalls("hideBanner"), hides + 1);
}

TEST_F(Logo, ASuccessAfterTheWaitRanOutShowsNoAd) {
    game->step(7.2);
    platform->fire(Callback::OpenSuccess);
    game->step(2.0);
    EXPECT_EQ(platform->countCalls("showOpen"), 0u);
    EXPECT_TRUE(leftForHome());
}

TEST_F(Logo, ReportsReachOnlyALogoThatIsReallyTheCurrentScreen) {
    game->step(8.0);
    game->step(2.2);
    ASSERT_EQ(screenName(), "HomeView");
    // Back to scene 1 with the curtain: the home screen stays under it for a moment.
    switcher()->changeScene(1, true);
    platform->fire(Callback::OpenSuccess);
    platform->fire(Callback::OpenFail);
    game->step(kFrame);
    EXPECT_EQ(screenName(), "HomeView");
    EXPECT_EQ(platform->countCalls("showOpen"), 0u);
    // The new logo, once built, takes its reports again.
    game->step(2.2);
    ASSERT_NE(logo(), nullptr);
    EXPECT_FALSE(logo()->getLogoDone());
    platform->fire(Callback::OpenSuccess);
    game->step(kFrame);
    EXPECT_EQ(platform->countCalls("showOpen"), 1u);
}

}  // namespace
