// The logo screen waits for the app-open ad: home follows 8 s after the start
// without any report, 1 s after a failure, and not at all while a loaded ad shows.

#include <gtest/gtest.h>

#include "menus/LogoView.h"
#include "platform/PlatformCallbacks.h"
#include "tests/framework/GameFixture.h"

namespace {

class Logo : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
    }
    // The scene switch to home has started (it sets the scene at once).
    static bool leftForHome() { return switcher()->getCurrentScene() == 2; }
};

TEST_F(Logo, WithoutAnyReportHomeFollowsEightSecondsAfterTheStart) {
    game->step(8.0 - fwtest::kFrame);
    EXPECT_FALSE(leftForHome());
    game->step(2 * fwtest::kFrame);
    EXPECT_TRUE(leftForHome());
    EXPECT_EQ(platform->countCalls("showBanner"), 1u);
    game->step(2.2);
    EXPECT_EQ(screenName(), "HomeView");
}

TEST_F(Logo, AFailedAdSendsTheGameHomeOneSecondLater) {
    game->step(2.0);
    platform->fire(platform::Callback::OpenFail);
    game->step(1.0 - fwtest::kFrame);
    EXPECT_FALSE(leftForHome());
    game->step(3 * fwtest::kFrame);
    EXPECT_TRUE(leftForHome());
}

TEST_F(Logo, ALoadedAdIsShownAndTheLogoWaitsForItsEnd) {
    game->step(3.0);
    platform->fire(platform::Callback::OpenSuccess);
    game->step(10.0);
    EXPECT_EQ(platform->countCalls("showOpen"), 1u);
    EXPECT_FALSE(leftForHome());
    platform->fire(platform::Callback::OpenEnd);
    game->step(1.1);
    EXPECT_TRUE(leftForHome());
}

}  // namespace
