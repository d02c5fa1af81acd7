/*
 * Boots the whole game against a fake platform and an in-process HTTP client, then checks how ad
 * reports and ad requests show up on the real screens. Tests fire a platform callback, step game
 * time so the game can react, and read the result from the running scene, the current screen
 * number or the calls the fake recorded. The fixture builds a new game for each test, so a test
 * starts at the logo screen and has to step past it to reach home.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ADChaYeView.h"
#include "ads/ADRewardVideoView.h"
#include "ads/KVHttpForm.h"
#include "ads/VideoConfimView.h"
#include "ads/VideoFailView.h"
#include "ads/VideoLoadingView.h"
#include "engine/Director.h"
#include "engine/FakeHttpClient.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "framework/QuibData.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibUiLayer.h"
#include "menus/HomeView.h"
#include "menus/LogoView.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "support/GameHarness.h"

using platform::Callback;
using platform::FakePlatform;

namespace {

// The real game, headless, with the fake platform and the in-process network
// installed before it starts.
class GameAdsTest : public ::testing::Test {
protected:
    // Both fakes go in before the harness because the game sends requests while it starts. A
    // failed boot is a fatal failure, so the test body is skipped, though TearDown still runs.
    void SetUp() override {
        fake = FakePlatform::install();
        http = std::make_unique<engine::FakeHttpClient>();
        engine::HttpClient::setInstance(http.get());
        game = std::make_unique<testsupport::GameHarness>();
        ASSERT_TRUE(game->booted()) << game->bootError();
    }
    // The game goes first, while the fakes it uses are still installed. The client pointer is
    // cleared before its object is freed, so HttpClient is not left with a dangling instance.
    void TearDown() override {
        game.reset();
        engine::HttpClient::setInstance(nullptr);
        http.reset();
        platform::PlatformBridge::setPlatform(nullptr);
    }

    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }
    engine::Node* backdrop() const { return scene()->getChildByName("banner_bg"); }
    int currentScene() const { return QuibScreenManager::getInstance()->getCurrentScene(); }

    std::shared_ptr<FakePlatform> fake;
    // Owned here; HttpClient is handed just the raw pointer.
    std::unique_ptr<engine::FakeHttpClient> http;
    std::unique_ptr<testsupport::GameHarness> game;
};

TEST_F(GameAdsTest, StartUpSendsTheCheckThenTheThreeFeedsInOrder) {
    std::vector<std::string> paths;
    const std::string base = KVHttpForm::getBaseAddress();
    // Cuts the base address off by length, so the URLs must begin with it. No frame is stepped
    // first: these requests all date from start-up.
    for (const auto& s : http->getSent()) paths.push_back(s.request->getUrl().substr(base.size()));
    EXPECT_EQ(paths, (std::vector<std::string>{"/v1/api/checkCode", "/v1/api/advertNew", "/v1/api/advert",
                                               "/v1/api/advert"}));
}

TEST_F(GameAdsTest, ThePlatformBannerMovesTheRealScreenAndBackdrop) {
    ASSERT_NE(backdrop(), nullptr);
    FakePlatform::fire(Callback::BannerSuccess);
    game->step(0.1);
    QuibSDKManager::showBanner();
    EXPECT_TRUE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(QuibMainLayer::getInstance()->getPositionY(), 65);
    // With a platform banner there must be no house banner node on the scene.
    EXPECT_EQ(scene()->getChildByName("ad_banner"), nullptr);

    QuibSDKManager::hideBanner(true);
    EXPECT_FALSE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(QuibMainLayer::getInstance()->getPositionY(), 0);
}

TEST_F(GameAdsTest, AppOpenReportsReachTheLogoScreenOnly) {
    ASSERT_EQ(currentScene(), 1);
    ASSERT_NE(dynamic_cast<LogoView*>(QuibMainLayer::getInstance()->getUINode()), nullptr);

    FakePlatform::fire(Callback::OpenSuccess);
    game->step(0.1);
    EXPECT_EQ(fake->countCalls("showOpen"), 1u);

    // The ad's end lets the logo go on to the home screen long before its own 7 s.
    FakePlatform::fire(Callback::OpenEnd);
    // The screen number changes within 1.2 s, but the home view itself is looked for only after 3
    // s more.
    game->step(1.2);
    EXPECT_EQ(currentScene(), 2);
    game->step(3);
    ASSERT_NE(dynamic_cast<HomeView*>(QuibMainLayer::getInstance()->getUINode()), nullptr);

    // On the home screen the same reports change nothing.
    fake->clearCalls();
    for (Callback c : {Callback::OpenSuccess, Callback::OpenFail, Callback::OpenEnd}) FakePlatform::fire(c);
    game->step(4);
    EXPECT_EQ(currentScene(), 2);
    // A screen switch would record a hideBanner, so an empty list also rules out a switch back to
    // the same screen.
    EXPECT_TRUE(fake->calls().empty());
}

TEST_F(GameAdsTest, ALateEndReportAfterTheLogoTimedOutDoesNotSwitchTwice) {
    // Just after the logo gave up waiting, while it is on its way home.
    game->step(LogoView::kOpenAdWaitSeconds + 0.05);
    // Counted after the timeout but before its switch hides the banner. That switch adds one; a
    // second switch from the late report would make it two.
    size_t hides = fake->countCalls("hideBanner");
    FakePlatform::fire(Callback::OpenEnd);
    game->step(4);
    EXPECT_EQ(currentScene(), 2);
    // One switch: one hideBanner of its own, none from a second switch.
    EXPECT_EQ(fake->countCalls("hideBanner"), hides + 1);
}

TEST_F(GameAdsTest, TheWaitingCurtainIsUpOnlyWhileAPlatformVideoOpensAndGoesWithItsClose) {
    // On the home screen, built behind the switch's curtain.
    game->step(12);
    ASSERT_EQ(currentScene(), 2);
    engine::Node* item = QuibMainLayer::getInstance()->getUINode();
    ASSERT_NE(item, nullptr);
    // Looks the curtain up afresh at each call, so it gives null once the node is gone.
    auto curtain = [] { return QuibUiLayer::getInstance()->getChildByName(QuibLockManager::kVideoLoadingName); };

    // No platform video: the house rewarded ad comes instead, without a curtain.
    QuibLockManager::getInstance()->onClickNodeLock(item);
    game->step(0.1);
    EXPECT_EQ(curtain(), nullptr);
    ADRewardVideoView* house = nullptr;
    for (engine::Node* child : scene()->getChildren())
        if (auto* v = dynamic_cast<ADRewardVideoView*>(child)) house = v;
    ASSERT_NE(house, nullptr);
    // Taken off after the search loop, so the child list isn't changed while it is walked, and the
    // house ad isn't left over the rounds below.
    house->removeFromParent();

    for (Callback close : {Callback::RewardVideoClose, Callback::RewardVideoCloseComplete}) {
        SCOPED_TRACE(platform::PlatformCallbacks::name(close));
        // Reported again in each round, so that the click finds a platform video and not the house
        // ad.
        FakePlatform::fire(Callback::RewardVideoSuccess);
        game->step(0.1);
        fake->clearCalls();
        QuibLockManager::getInstance()->onClickNodeLock(item);
        // The cast gives null for a missing node as well as for one of another type, so one check
        // covers both.
        ASSERT_NE(dynamic_cast<VideoLoadingView*>(curtain()), nullptr);
        EXPECT_EQ(fake->countCalls("showRewardVideo"), 1u);
        game->step(0.6);
        if (close == Callback::RewardVideoClose) {
            ASSERT_TRUE(game->shot("video-curtain"));
        }
        // Nothing below reacts while it is up.
        game->tapAt(engine::Vec2(384, 200));
        game->step(0.5);
        EXPECT_EQ(currentScene(), 2);
        ASSERT_NE(curtain(), nullptr);
        FakePlatform::fire(close);
        game->step(0.1);
        EXPECT_EQ(curtain(), nullptr);
    }
}

TEST_F(GameAdsTest, TheVideoQuestionAndNoticeAsAPlayerSeesThem) {
    game->step(12);
    for (int which = 0; which < 2; ++which) {
        // The two branches have unrelated pointer types, so each is cast to the shared base for
        // the conditional to compile.
        QuibBaseView* view = which == 0 ? static_cast<QuibBaseView*>(VideoConfimView::create())
                                        : static_cast<QuibBaseView*>(VideoFailView::create());
        QuibUiLayer::getInstance()->addChild(view);
        game->step(0.1);
        ASSERT_TRUE(game->shot(which == 0 ? "video-question" : "video-notice"));
        // Removed before the next pass, so the notice is not pictured on top of the question.
        view->removeFromParent();
    }
}

}  // namespace
