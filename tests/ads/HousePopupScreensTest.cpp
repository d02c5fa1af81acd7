// The house-ad popups in the running game, as a player sees them: on a tablet and
// two phone windows, with a full ad from a local promotion server and with a
// server that sends nothing (the popups wait for their ad). Every popup is drawn whole inside the window without a placeholder,
// shows the ad's pictures through its masks when there is an ad, and closes with
// its close button. The screenshots are in the test's output folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "ads/ADBannerManager.h"
#include "ads/ADBannerView.h"
#include "ads/ADChaYeCeBianView.h"
#include "ads/ADChaYeManager.h"
#include "ads/ADChaYeTuiChuView.h"
#include "ads/ADChaYeView.h"
#include "ads/ADRewardVideoManager.h"
#include "ads/ADRewardVideoView.h"
#include "ads/KVHttpForm.h"
#include "ads/KVSDKManager.h"
#include "app/HeadlessHost.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/LanguageManager.h"
#include "framework/QuibData.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibScreenManager.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "support/GameHarness.h"
#include "support/HousePopups.h"
#include "tests/ads/HouseAdServer.h"
#include "tests/ads/OnScene.h"

namespace {

using adstest::countOnRunningScene;
using adstest::firstOnScene;
using adstest::HouseAdPicture;

struct Window {
    int width, height;
    // A local server with a full ad; else one that sends nothing, or with
    // `noServer` no promotion address at all.
    bool server;
    const char* name;
    bool noServer = false;
};

class HousePopupScreens : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        fake = platform::FakePlatform::install();
        // A 50 dp banner, in the pixels of the window's density.
        fake->setAnswer("getBannerHeight", GetParam().width > 768 ? "131" : "50");
        testsupport::GameHarness::Options o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        if (GetParam().server) {
            adstest::serveHouseAd(server);
            o.promoServer = server.url("");
        } else if (!GetParam().noServer) {
            o.promoServer = testsupport::kSilentPromoServer;
        }
        game = std::make_unique<testsupport::GameHarness>(o);
        ASSERT_TRUE(game->booted()) << game->bootError();
        ASSERT_EQ(KVHttpForm::hasServer(), !GetParam().noServer);
        // On the home screen, which stays put.
        game->step(12);
        ASSERT_EQ(QuibScreenManager::getInstance()->getCurrentScene(), 2);
    }
    void TearDown() override {
        game.reset();
        platform::PlatformBridge::setPlatform(nullptr);
    }

    bool stepUntil(const std::function<bool()>& done) { return adstest::stepGameUntil(*game, done); }
    static bool feedsReady() { return adstest::houseFeedsReady(); }

    // Everything the popup draws lies inside the window (its backdrop is meant to
    // overflow, and what a mask holds is cut to the mask), and nothing is a placeholder.
    void expectDrawnWholeInTheWindow(engine::Node* node, const std::string& path) {
        if (!node->isVisible()) return;
        EXPECT_FALSE(node->isPlaceholder()) << path;
        if (node->getName() == "bj") return;
        const engine::Size size = node->getContentSize();
        if (dynamic_cast<engine::Sprite*>(node) && size.width > 0 && size.height > 0) {
            const engine::Vec2 a = node->convertToWorldSpace({0, 0});
            const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
            const engine::Size win = engine::Director::getInstance()->getWinSize();
            EXPECT_GE(std::min(a.x, b.x), -0.5f) << path;
            EXPECT_GE(std::min(a.y, b.y), -0.5f) << path;
            EXPECT_LE(std::max(a.x, b.x), win.width + 0.5f) << path;
            EXPECT_LE(std::max(a.y, b.y), win.height + 0.5f) << path;
        }
        if (dynamic_cast<engine::ClippingNode*>(node)) return;
        for (engine::Node* child : node->getChildren()) expectDrawnWholeInTheWindow(child, path + "/" + child->getName());
    }
    // The window pixel at a point of a node's own space.
    engine::Color4B pixelAt(engine::Node* node, engine::Vec2 local) {
        const engine::Vec2 p = node->convertToWorldSpace(local);
        return game->pixel(int(p.x), int(p.y));
    }
    static void expectColour(engine::Color4B c, engine::Color4B want, const std::string& what) {
        EXPECT_LE(std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b), 12)
            << what << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }

    testsupport::LocalHttpServer server;
    std::shared_ptr<platform::FakePlatform> fake;
    std::unique_ptr<testsupport::GameHarness> game;
};

// One popup: how it opens, its type's lookup, and where its ad shows (a point of the
// node at `frame`, inside the picture's coloured part) in which colour.
struct Look {
    const char* name;
    std::function<void()> open;
    std::function<ADAdvertView*()> find;
    const char* frame;
    engine::Vec2 inPicture;
    const HouseAdPicture* picture;
    double closableAfter;
};

TEST_P(HousePopupScreens, EveryPopupIsDrawnWholeShowsItsAdAndClosesWithItsButton) {
    const bool withAd = GetParam().server;
    KVSDKManager* chooser = KVSDKManager::getInstance();
    const Look looks[] = {
        {"interstitial", [=] { chooser->showInterstitial(false); }, firstOnScene<ADChaYeView>, "zhuti/chatu/kuang",
         {222, 580}, &adstest::kPortraits[0], 0.4},
        {"more-apps", [=] { chooser->showInterstitialMoreApp(); }, firstOnScene<ADChaYeView>, "zhuti/chatu/kuang",
         {222, 580}, &adstest::kPortraits[0], 0.4},
        {"rewarded", [=] { chooser->showRewardVideos(); }, firstOnScene<ADRewardVideoView>, "zhuti/chatu/kuang",
         {222, 580}, &adstest::kPortraits[0], 3.1},
        {"exit", [=] { chooser->showInterstitialTuiChu(); }, firstOnScene<ADChaYeTuiChuView>, "zhuti/chatu/kuang",
         {312, 296}, &adstest::kLandscapes[0], 0.4},
        {"side", [=] { chooser->showInterstitialCeBian(); }, firstOnScene<ADChaYeCeBianView>, "zhuti/chatu/kuang",
         {222, 580}, &adstest::kPortraits[0], 0.4},
        {"banner", [] { QuibSDKManager::showBanner(); }, firstOnScene<ADBannerView>, "zhuti/kuang", {440, 44},
         &adstest::kBannerPicture, 0.4},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        if (withAd) {
            ASSERT_TRUE(stepUntil(feedsReady));
        }
        look.open();
        ADAdvertView* popup = look.find();
        ASSERT_NE(popup, nullptr);
        game->step(0.5);
        ASSERT_TRUE(game->shot(std::string(GetParam().name) + "-" + look.name));
        expectDrawnWholeInTheWindow(popup, look.name);
        if (std::string(look.name) == "banner") {
            // The strip stays in the area the screen was lifted off, covering nothing of it.
            const engine::Node* strip = popup->getLayoutNode("zhuti/kuang");
            EXPECT_LE(strip->convertToWorldSpace({0, strip->getContentSize().height}).y,
                      QuibMainLayer::getInstance()->getPositionY() + 0.5f);
        }
        engine::Node* frame = popup->getLayoutNode(look.frame);
        ASSERT_NE(frame, nullptr);
        const engine::Color4B seen = pixelAt(frame, look.inPicture);
        if (withAd)
            expectColour(seen, look.picture->colour, "the ad's picture");
        else  // the soft pink behind a picture that has not come
            expectColour(seen, {255, 198, 220, 255}, "the empty window");

        game->step(look.closableAfter);
        if (std::string(look.name) == "rewarded") {
            ASSERT_TRUE(game->shot(std::string(GetParam().name) + "-rewarded-closable"));
        }
        engine::Node* close = popup->getLayoutNode("zhuti/close");
        game->tapAt(app::HeadlessHost::centreOf(close));
        game->step(0.4);
        if (std::string(look.name) == "banner")
            EXPECT_FALSE(popup->isVisible());
        else
            EXPECT_EQ(look.find(), nullptr);
    }
}

TEST_P(HousePopupScreens, OnTallWindowsTheIconShowsAboveTheCard) {
    const bool tall = double(GetParam().width) / GetParam().height <= ADChaYeView::kIconMaxRatio;
    if (GetParam().server) {
        ASSERT_TRUE(stepUntil(feedsReady));
    }
    KVSDKManager::getInstance()->showInterstitial(false);
    ADChaYeView* popup = firstOnScene<ADChaYeView>();
    game->step(0.5);
    engine::Node* icon = popup->getLayoutNode("zhuti/tubiao");
    EXPECT_EQ(icon->isVisible(), tall);
    if (!tall) return;
    const engine::Node* card = popup->getLayoutNode("zhuti/di");
    EXPECT_GT(icon->convertToWorldSpace({0, -92}).y, card->convertToWorldSpace({0, card->getContentSize().height}).y);
    if (GetParam().server)
        expectColour(pixelAt(icon, {0, 55}), adstest::kIcon.colour, "the icon");
}

INSTANTIATE_TEST_SUITE_P(Windows, HousePopupScreens,
                         ::testing::Values(Window{768, 1024, true, "Tablet"}, Window{1080, 1920, true, "Phone"},
                                           Window{1080, 2160, true, "TallPhone"}, Window{768, 1024, false, "TabletNoAdYet"},
                                           Window{1080, 1920, false, "PhoneNoAdYet"},
                                           Window{1080, 2160, false, "TallPhoneNoAdYet"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rewarded popup's card: without a server it has no play button and so no bar
// for one, and its gift frame sits in the card's middle; with a server the bar and
// the frame stay where the button needs them.
class RewardedCard : public HousePopupScreens {};

TEST_P(RewardedCard, HasTheButtonBarOnlyWhenItHasTheButton) {
    const bool button = !GetParam().noServer;
    if (GetParam().server) {
        ASSERT_TRUE(stepUntil(feedsReady));
    }
    KVSDKManager::getInstance()->showRewardVideos();
    ADRewardVideoView* popup = firstOnScene<ADRewardVideoView>();
    ASSERT_NE(popup, nullptr);
    game->step(0.5);
    ASSERT_TRUE(game->shot(std::string(GetParam().name) + "-rewarded-card"));
    engine::Node* card = popup->getLayoutNode("zhuti/di");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(popup->getLayoutNode("zhuti/wan")->isVisibleInTree(), button);

    // Left of the frame, in the bar's band (the lowest fifth of the card), against
    // a point high up in the card, which is plain cream either way.
    const engine::Color4B cream = pixelAt(card, {120, 700});
    expectColour(cream, {255, 246, 232, 255}, "the card");
    expectColour(pixelAt(card, {120, 110}), button ? engine::Color4B{242, 226, 200, 255} : cream, "the bar's band");

    // The frame's middle against the card's, in the card's own units.
    const engine::Node* frame = popup->getLayoutNode("zhuti/chatu/kuang");
    const engine::Vec2 frameMiddle = frame->convertToWorldSpace({0, frame->getContentSize().height / 2});
    EXPECT_NEAR(card->convertToNodeSpace(frameMiddle).y - card->getContentSize().height / 2, button ? 28 : 0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Windows, RewardedCard,
                         ::testing::Values(Window{768, 1024, false, "TabletNoServer", true},
                                           Window{1080, 1920, false, "PhoneNoServer", true},
                                           Window{768, 1024, true, "Tablet"}, Window{1080, 1920, true, "Phone"},
                                           Window{1080, 1920, false, "PhoneNoAdYet"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the popups the game opens by itself ----------------------------------------------------------

class HousePopupsInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        fake = platform::FakePlatform::install();
        testsupport::GameHarness::Options options;
        options.promoServer = testsupport::kSilentPromoServer;
        game = std::make_unique<testsupport::GameHarness>(options);
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->step(12);
    }
    void TearDown() override {
        game.reset();
        platform::PlatformBridge::setPlatform(nullptr);
    }
    std::shared_ptr<platform::FakePlatform> fake;
    std::unique_ptr<testsupport::GameHarness> game;
};

TEST_F(HousePopupsInTheGame, TheChoiceScreensInterstitialIsDrawnAndAfterItsCloseTheFirstTapChooses) {
    // The promotion server answers nothing: the interstitial comes without an ad.
    QuibScreenManager::getInstance()->changeScene(3, false);
    game->step(0.7);
    ASSERT_EQ(testsupport::housePopups(), 1);
    ADChaYeView* popup = firstOnScene<ADChaYeView>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game->shot("choice-interstitial"));
    // What takes the touches is drawn: the dim backdrop over the whole window.
    const engine::Color4B corner = game->pixel(3, 3);
    EXPECT_LT(int(corner.r) + corner.g + corner.b, 3 * 200);
    testsupport::closeHousePopups(*game);
    EXPECT_EQ(testsupport::housePopups(), 0);
    game->step(1.5);
    ASSERT_TRUE(game->tap("xuanze/shou"));
    game->step(0.1);
    EXPECT_EQ(QuibData::getInstance()->getXuanZeType(), 1);
}

TEST_F(HousePopupsInTheGame, TheBackKeyTwiceOpensOneExitDialogWhoseQuitEndsTheGame) {
    game->keyBack();
    game->step(0.1);
    game->keyBack();
    game->step(0.4);
    ASSERT_EQ(countOnRunningScene<ADChaYeTuiChuView>(), 1);
    ASSERT_TRUE(game->tap("zhuti/tuichu/en"));
    EXPECT_EQ(fake->endApplicationCount(), 1);
}

TEST_F(HousePopupsInTheGame, InChineseTheButtonsAndTheTitleShowTheirChineseArt) {
    LanguageManager::getInstance()->setCurrentLanguage(1);
    KVSDKManager* chooser = KVSDKManager::getInstance();
    chooser->showInterstitialMoreApp();
    game->step(0.5);
    ASSERT_TRUE(game->shot("chinese-more-apps"));
    EXPECT_TRUE(game->isVisible("zhuti/moreapp/cn"));
    EXPECT_FALSE(game->isVisible("zhuti/moreapp/en"));
    while (ADChaYeView* panel = firstOnScene<ADChaYeView>()) panel->removeFromParent();
    chooser->showInterstitialTuiChu();
    game->step(0.5);
    ASSERT_TRUE(game->shot("chinese-exit"));
    for (const char* path : {"zhuti/biaoti/cn", "zhuti/tuichu/cn"}) EXPECT_TRUE(game->isVisible(path)) << path;
    for (const char* path : {"zhuti/biaoti/en", "zhuti/tuichu/en"}) EXPECT_FALSE(game->isVisible(path)) << path;
    LanguageManager::destroyInstance();
}

}  // namespace
