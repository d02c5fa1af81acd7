// The house-ad popups in the running game, as a player sees them: on a tablet and
// two phone windows, with a full ad from a local promotion server and with the
// server off.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "ads/ADBannerManager.h"
#include "ads/ADBannerView.h"
#include "ads/ADChaYeManager.h"
#include "ads/ADChaYeCeBianView.h"
#include "ads/ADChaYeTuiChuView.h"
#include "ads/ADChaYeView.h"
#include "ads/ADRewardVideoView.h"
#include "ads/KVSDKManager.h"
#include "ads/QuibSDKManager.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "support/GameHarness.h"
#include "tests/ads/HouseAdServer.h"

namespace {

struct Screen {
    int width, height;
    bool server;
    const char* name;
};

class HousePopupScreens : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        fake = platform::FakePlatform::install();
        testsupport::GameHarness::Options o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        if (GetParam().server) {
            adstest::serveHouseAd(server);
            o.promoServer = server.url("");
        }
        game = std::make_unique<testsupport::GameHarness>(o);
        ASSERT_TRUE(game->booted()) << game->bootError();
    }
    void TearDown() override {
        game.reset();
        platform::PlatformBridge::setPlatform(nullptr);
    }
    bool stepUntil(const std::function<bool()>& done, double wallSeconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            game->stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }
    template <class T>
    T* popup() const {
        for (engine::Node* child : scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }

    testsupport::LocalHttpServer server;
    std::shared_ptr<platform::FakePlatform> fake;
    std::unique_ptr<testsupport::GameHarness> game;
};

TEST_P(HousePopupScreens, Shots) {
    game->step(12);
    // close whatever
    std::string prefix = GetParam().name;
    if (GetParam().server) {
        ASSERT_TRUE(stepUntil([] {
            return ADChaYeManager::getInstance()->getState() == ADFeedManager::State::Ready &&
                   ADBannerManager::getInstance()->getState() == ADFeedManager::State::Ready;
        }));
    }
    KVSDKManager* chooser = KVSDKManager::getInstance();
    chooser->showInterstitial(false);
    game->step(0.6);
    game->shot(prefix + "-chaye", true);
    popup<ADChaYeView>()->removeFromParent();
    chooser->showInterstitialMoreApp();
    game->step(0.6);
    game->shot(prefix + "-moreapp");
    popup<ADChaYeView>()->removeFromParent();
    chooser->showRewardVideos();
    game->step(0.6);
    game->shot(prefix + "-reward", true);
    game->step(3);
    game->shot(prefix + "-reward-open");
    popup<ADRewardVideoView>()->removeFromParent();
    chooser->showInterstitialTuiChu();
    game->step(0.6);
    game->shot(prefix + "-tuichu", true);
    popup<ADChaYeTuiChuView>()->removeFromParent();
    chooser->showInterstitialCeBian();
    game->step(0.6);
    game->shot(prefix + "-cebian", true);
    popup<ADChaYeCeBianView>()->removeFromParent();
    QuibSDKManager::showBanner();
    game->step(0.6);
    game->shot(prefix + "-banner", true);
}

INSTANTIATE_TEST_SUITE_P(Windows, HousePopupScreens,
                         ::testing::Values(Screen{768, 1024, true, "tablet"}, Screen{1080, 1920, true, "phone"},
                                           Screen{1080, 2160, true, "tall"}, Screen{768, 1024, false, "tablet-off"},
                                           Screen{1080, 2160, false, "tall-off"}),
                         [](const auto& info) { return std::string(info.param.name) == "tablet-off" ? std::string("TabletOff") : std::string(info.param.name) == "tall-off" ? std::string("TallOff") : std::string(info.param.name); });

}  // namespace
