// Every house-ad surface a visit meets, in the running game, once with no promotion
// server set (the default) and once with a local one on 127.0.0.1 that serves a
// full ad:
//
//   - without a server nothing of the house ads is put on the screen and no loading
//     ring is drawn (read from the tree and from the pixels), the exit dialog and
//     the rewarded popup show the game's own pictures, and a locked item still opens
//     through the rewarded popup;
//   - with the server each surface appears and shows the ad's pictures.
//
// The surfaces come in the order of a visit: the interstitial on the choice and the
// banner under it, the interstitial on entering each of the six stops, the side
// interstitial, the more-apps buttons and their panel, the exit dialog of the back
// key and the rewarded popup of a locked item.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADAdvertView.h"
#include "ads/ADBannerView.h"
#include "ads/ADChaYeCeBianView.h"
#include "ads/ADChaYeTuiChuView.h"
#include "ads/ADChaYeView.h"
#include "ads/ADRewardVideoView.h"
#include "ads/KVAppDiTuView.h"
#include "ads/KVAppHomeView.h"
#include "ads/KVAppZhuAnNiuView.h"
#include "ads/KVHttpForm.h"
#include "ads/KVSDKManager.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "support/GameHarness.h"
#include "support/HousePopups.h"
#include "support/PictureAudit.h"
#include "support/PixelProbe.h"
#include "support/Screens.h"
#include "tests/ads/HouseAdServer.h"
#include "tests/ads/OnScene.h"

namespace {

using adstest::firstOnScene;
using adstest::HouseAdPicture;
using engine::Node;
using engine::Vec2;

constexpr int kHome = 2, kChoice = 3;
// The scenes of the map's stops 1 to 6, in the map's order.
constexpr int kStops[] = {5, 7, 6, 8, 9, 16};
constexpr const char* kBannerHeight = "50";

// What a surface is with no server: not there at all, or a popup that shows the
// game's own picture in its frame.
enum class Without { Nothing, OwnPicture };

struct Surface {
    std::string name;
    // Brings the surface about as the game does (a switch, a key, a tap).
    std::function<void()> open;
    // The house-ad node of the surface on screen, or null.
    std::function<Node*()> find;
    Without without;
    // With the server: the picture the first slot of its row shows (null for a button).
    const HouseAdPicture* picture;
    // Whether it draws anything with the server (the map button shows an app only
    // once an app list came, and the game asks for none).
    bool drawsWithServer = true;
};

class AdSurfaces : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        fake = platform::FakePlatform::install();
        fake->setAnswer("getBannerHeight", kBannerHeight);
        testsupport::GameHarness::Options o;
        if (withServer()) {
            adstest::serveHouseAd(server);
            o.promoServer = server.url("");
        }
        game = std::make_unique<testsupport::GameHarness>(o);
        ASSERT_TRUE(game->booted()) << game->bootError();
        ASSERT_EQ(KVHttpForm::hasServer(), withServer());
        game->step(12);
        ASSERT_EQ(switcher()->getCurrentScene(), kHome);
        if (withServer()) {
            ASSERT_TRUE(adstest::stepGameUntil(*game, adstest::houseFeedsReady));
        }
    }
    void TearDown() override {
        game.reset();
        platform::PlatformBridge::setPlatform(nullptr);
    }
    static bool withServer() { return GetParam(); }
    static QuibScreenManager* switcher() { return QuibScreenManager::getInstance(); }
    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

    // Frames until the feeds have their next ad again (a closed popup drops the one
    // it showed), so that every surface opens on a full ad.
    void refill() {
        if (withServer()) {
            ASSERT_TRUE(adstest::stepGameUntil(*game, adstest::houseFeedsReady));
        }
    }
    void switchTo(int sceneId) {
        switcher()->changeScene(sceneId, false);
        // The house interstitial comes 0.3 s after the screen.
        game->step(1.0);
    }

    // Every node of the house ads that is drawn: the popups and the more-apps buttons.
    static bool isHouseAd(const Node* node) {
        return dynamic_cast<const ADAdvertView*>(node) || dynamic_cast<const KVAppHomeView*>(node) ||
               dynamic_cast<const KVAppDiTuView*>(node);
    }
    // The share of window pixels that change when the nodes `pick` chooses are
    // hidden: what they draw.
    double shareDrawnBy(const std::function<bool(const Node*)>& pick) {
        std::vector<Node*> shown;
        std::function<void(Node*)> walk = [&](Node* node) {
            if (!node->isVisible()) return;
            if (pick(node)) {
                shown.push_back(node);
                return;
            }
            for (Node* child : node->getChildren()) walk(child);
        };
        walk(scene());
        engine::RefPtr<engine::Image> with = game->pixels();
        for (Node* node : shown) node->setVisible(false);
        engine::RefPtr<engine::Image> without = game->pixels();
        for (Node* node : shown) node->setVisible(true);
        return testsupport::farApartShare(*with, *without, 8);
    }
    double shareOfRings() {
        return shareDrawnBy([](const Node* n) { return n->getPictureFile() == testsupport::kAdLoadingRing; });
    }

    // The share of points of a 6 x 6 grid over the sprite where the window shows
    // the sprite's own picture.
    double shareShowingItsPicture(engine::Sprite* sprite) {
        engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
        if (!texture) return 0;
        engine::RefPtr<engine::Image> screen = game->pixels();
        const std::vector<uint8_t>& texels = texture->getPixels();
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        int points = 0, same = 0;
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) {
                const int col = w * i / 7, row = h * j / 7;
                const uint8_t* t = texels.data() + 4 * (size_t(row) * size_t(w) + size_t(col));
                const Vec2 at = sprite->convertToWorldSpace(Vec2(float(col) + 0.5f, float(h - row) - 0.5f));
                ++points;
                same += testsupport::near(testsupport::pixelAt(*screen, int(at.x), int(at.y)),
                                          engine::Color4B(t[0], t[1], t[2], 255), 24);
            }
        return double(same) / points;
    }
    // The window's colour in the middle of the coloured band of a house picture
    // (left of its white disc, below its white band) shown by `sprite`.
    engine::Color4B colourShownBy(Node* sprite) {
        const engine::Size size = sprite->getContentSize();
        const Vec2 at = sprite->convertToWorldSpace(Vec2(size.width * 0.12f, size.height * 0.5f));
        return game->pixel(int(at.x), int(at.y));
    }
    static Node* firstSlotPicture(ADAdvertView* popup) {
        Node* row = popup ? popup->getPictureRow() : nullptr;
        if (!row || row->getChildrenCount() == 0) return nullptr;
        Node* slot = row->getChildren()[0];
        return slot->getChildrenCount() > 0 ? slot->getChildren()[0] : nullptr;
    }

    // Opens a surface and checks it for this configuration. Modal popups are left
    // open for the caller.
    void expectSurface(const Surface& s) {
        SCOPED_TRACE(s.name);
        s.open();
        game->step(0.5);
        ASSERT_TRUE(game->shot((withServer() ? "server-" : "none-") + s.name));
        Node* surface = s.find();
        // Never a ring that waits: with no server there is none, with one the ad is there.
        EXPECT_EQ(testsupport::adLoadingRingsShown(scene()), std::vector<std::string>{});
        EXPECT_EQ(shareOfRings(), 0);
        if (!withServer() && s.without == Without::Nothing) {
            EXPECT_TRUE(surface == nullptr || !surface->isVisibleInTree()) << "a house ad is on screen";
            EXPECT_EQ(shareDrawnBy(isHouseAd), 0) << "the house ads draw something";
            return;
        }
        ASSERT_NE(surface, nullptr) << "the surface did not come";
        EXPECT_TRUE(surface->isVisibleInTree());
        if (s.drawsWithServer || !withServer()) {
            EXPECT_GT(shareDrawnBy([&](const Node* n) { return n == surface; }), 0.001) << "it draws nothing";
        }
        auto* popup = dynamic_cast<ADAdvertView*>(surface);
        if (!withServer()) {
            ASSERT_NE(popup, nullptr);
            EXPECT_TRUE(popup->getIsOwnPicture());
            EXPECT_EQ(popup->getPictureRow(), nullptr);
            auto* own = dynamic_cast<engine::Sprite*>(
                popup->getLayoutNode(std::string(ADAdvertView::kFrame) + "/" + ADAdvertView::kOwnName));
            ASSERT_NE(own, nullptr);
            EXPECT_TRUE(own->isVisibleInTree());
            EXPECT_GE(shareShowingItsPicture(own), 0.9) << "the own picture is not what the frame shows";
            for (const char* control : {"zhuti/wan", "zhuti/zuo", "zhuti/you", "zhuti/ye1", "zhuti/ye2"})
                if (Node* n = popup->getLayoutNode(control)) {
                    EXPECT_FALSE(n->isVisibleInTree()) << control;
                }
            // The frame is no ad: a tap on it opens nothing.
            game->tapAt(app::HeadlessHost::centreOf(own));
            EXPECT_EQ(fake->countCalls("onOpenOther"), 0u);
            return;
        }
        if (s.picture) {
            Node* picture = firstSlotPicture(popup);
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->isVisibleInTree()) << "the slot shows no picture";
            const engine::Color4B seen = colourShownBy(picture), want = s.picture->colour;
            EXPECT_LE(std::abs(seen.r - want.r) + std::abs(seen.g - want.g) + std::abs(seen.b - want.b), 12)
                << "the ad's picture is not shown: " << seen;
        }
    }
    void closePopups() {
        testsupport::closeHousePopups(*game);
        EXPECT_EQ(testsupport::housePopups(), 0);
        game->step(0.5);
    }

    testsupport::LocalHttpServer server;
    std::shared_ptr<platform::FakePlatform> fake;
    std::unique_ptr<testsupport::GameHarness> game;
};

Node* interstitial() {
    ADChaYeView* popup = firstOnScene<ADChaYeView>();
    return popup && !popup->getIsMoreApp() ? popup : nullptr;
}
Node* moreAppsPanel() {
    ADChaYeView* popup = firstOnScene<ADChaYeView>();
    return popup && popup->getIsMoreApp() ? popup : nullptr;
}
Node* houseBanner() { return engine::Director::getInstance()->getRunningScene()->getChildByName(ADBannerView::kName); }

TEST_P(AdSurfaces, AVisitMeetsNoHouseAdWithoutAServerAndEveryOneFilledWithIt) {
    QuibData* data = QuibData::getInstance();
    KVSDKManager* chooser = KVSDKManager::getInstance();

    // The choice: its interstitial, then the banner under the screen.
    expectSurface({"choice-interstitial", [&] { switchTo(kChoice); }, interstitial, Without::Nothing,
                   &adstest::kPortraits[0]});
    closePopups();
    {
        SCOPED_TRACE("banner");
        ASSERT_TRUE(game->shot(std::string(withServer() ? "server-" : "none-") + "banner"));
        Node* banner = houseBanner();
        Node* backdrop = scene()->getChildByName("banner_bg");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(data->getBannerVisible());
        if (withServer()) {
            ASSERT_NE(banner, nullptr);
            EXPECT_TRUE(backdrop->isVisible());
            EXPECT_FLOAT_EQ(QuibMainLayer::getInstance()->getPositionY(), 65);
            Node* picture = firstSlotPicture(dynamic_cast<ADAdvertView*>(banner));
            ASSERT_NE(picture, nullptr);
            const engine::Color4B seen = colourShownBy(picture), want = adstest::kBannerPicture.colour;
            EXPECT_LE(std::abs(seen.r - want.r) + std::abs(seen.g - want.g) + std::abs(seen.b - want.b), 12) << seen;
        } else {
            EXPECT_EQ(banner, nullptr);
            EXPECT_FALSE(backdrop->isVisible());
            EXPECT_FLOAT_EQ(QuibMainLayer::getInstance()->getPositionY(), 0);
            EXPECT_EQ(shareDrawnBy(isHouseAd), 0);
        }
        EXPECT_EQ(testsupport::adLoadingRingsShown(scene()), std::vector<std::string>{});
    }

    // Entering each stop; the counted interstitials keep 10 s apart.
    data->setXuanZeType(1);
    for (size_t stop = 0; stop < std::size(kStops); ++stop) {
        refill();
        game->step(KVSDKManager::kCoolingSeconds + 0.5);
        const int id = kStops[stop];
        expectSurface({"stop-" + std::to_string(stop + 1), [&] { switchTo(id); }, interstitial, Without::Nothing,
                       &adstest::kPortraits[0]});
        closePopups();
    }
    // The choice and three of the stops counted, whatever the server.
    EXPECT_EQ(chooser->getShownCount(), 4);

    // The side interstitial (no screen opens it; the chooser can).
    refill();
    expectSurface({"side-interstitial", [&] { chooser->showInterstitialCeBian(); }, firstOnScene<ADChaYeCeBianView>,
                   Without::Nothing, &adstest::kPortraits[0]});
    if (ADChaYeCeBianView* side = firstOnScene<ADChaYeCeBianView>()) side->removeFromParent();

    // The more-apps buttons: the button layer's on this stop, the home screen's, and
    // the map button (no screen builds it), and the panel behind them.
    game->step(2.0);
    expectSurface({"more-apps-button", [] {}, [] { return QuibButtonLayer::getInstance()->getAppButton(); },
                   Without::Nothing, nullptr});
    refill();
    // A tap where the button is; without a server the chooser would not open the
    // panel either.
    expectSurface({"more-apps-panel",
                   [&] {
                       Node* ui = QuibButtonLayer::getInstance()->getAppButton()->getUINode();
                       game->tapAt(app::HeadlessHost::centreOf(ui->getChildByName("app_btn")));
                       if (!withServer()) chooser->showInterstitialMoreApp();
                   },
                   moreAppsPanel, Without::Nothing, &adstest::kPortraits[0]});
    closePopups();
    expectSurface({"map-more-apps-button",
                   [] {
                       if (KVAppDiTuView* button = KVAppDiTuView::create())
                           QuibMainLayer::getInstance()->addChild(button, 10);
                   },
                   [] { return adstest::firstChildOf<KVAppDiTuView>(QuibMainLayer::getInstance()); }, Without::Nothing,
                   nullptr, false});
    if (KVAppDiTuView* button = adstest::firstChildOf<KVAppDiTuView>(QuibMainLayer::getInstance()))
        button->removeFromParent();
    switchTo(kHome);
    game->step(3.0);
    expectSurface({"home-more-apps-button", [] {},
                   [] { return adstest::firstChildOf<KVAppHomeView>(testsupport::currentScreen()); },
                   Without::Nothing, nullptr});

    // The exit dialog of the back key: title, close and quit either way.
    refill();
    expectSurface({"exit-dialog", [&] { game->keyBack(); }, firstOnScene<ADChaYeTuiChuView>, Without::OwnPicture,
                   &adstest::kLandscapes[0]});
    if (ADChaYeTuiChuView* dialog = firstOnScene<ADChaYeTuiChuView>()) {
        for (const char* part : {"zhuti/biaoti", "zhuti/close", "zhuti/tuichu"})
            EXPECT_TRUE(dialog->getLayoutNode(part)->isVisibleInTree()) << part;
    }
    closePopups();

    // A locked item: the rewarded popup, its countdown, and the item opens on close.
    refill();
    Node* locked = Node::create();
    locked->setName("zhijia_icon");
    locked->setTag(2);
    locked->setContentSize({80, 80});
    QuibMainLayer::getInstance()->addChild(locked);
    QuibLockManager* locks = QuibLockManager::getInstance();
    ASSERT_TRUE(locks->getNodeIsLock(locked));
    expectSurface({"rewarded-popup", [&] { locks->onClickNodeLock(locked); }, firstOnScene<ADRewardVideoView>,
                   Without::OwnPicture, &adstest::kPortraits[0]});
    ADRewardVideoView* rewarded = firstOnScene<ADRewardVideoView>();
    ASSERT_NE(rewarded, nullptr);
    auto* seconds = dynamic_cast<engine::Label*>(rewarded->getLayoutNode("zhuti/close/text"));
    ASSERT_NE(seconds, nullptr);
    EXPECT_TRUE(seconds->isVisibleInTree()) << "the countdown is not shown";
    EXPECT_EQ(seconds->getString(), "3");
    game->step(ADRewardVideoView::kCountdownSeconds);
    if (!withServer()) {
        // The gift opens as the countdown ends.
        auto* gift = dynamic_cast<engine::Sprite*>(
            rewarded->getLayoutNode(std::string(ADAdvertView::kFrame) + "/" + ADAdvertView::kOwnName));
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->getPictureFile(), ADRewardVideoView::kOpenGiftPicture);
        EXPECT_GE(shareShowingItsPicture(gift), 0.9);
        ASSERT_TRUE(game->shot("none-rewarded-popup-open"));
    }
    closePopups();
    EXPECT_FALSE(locks->getNodeIsLock(locked)) << "the item stayed locked";
}

INSTANTIATE_TEST_SUITE_P(Server, AdSurfaces, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Local" : "None"); });

}  // namespace
