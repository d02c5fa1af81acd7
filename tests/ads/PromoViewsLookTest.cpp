// Every cross-promotion view in the real game, on a tablet and a phone window,
// filled from a promotion server on 127.0.0.1: no picture is the placeholder box,
// nothing it draws (beyond its backgrounds, and what its scroll area clips) leaves
// the window, and a screenshot of each goes to the test's output folder.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/KVADAppView.h"
#include "ads/KVADManager.h"
#include "ads/KVADVideoView.h"
#include "ads/KVADView.h"
#include "ads/KVAppDiTuView.h"
#include "ads/KVAppManager.h"
#include "ads/KVAppTuiChuView.h"
#include "ads/KVAppView.h"
#include "ads/KVHttpForm.h"
#include "ads/KVYinSiManager.h"
#include "ads/KVYinSiView.h"
#include "ads/LoadingNativeView.h"
#include "engine/CurlHttpClient.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "support/GameHarness.h"
#include "support/LocalHttpServer.h"
#include "support/PictureAudit.h"
#include "tests/ads/OnScene.h"
#include "tests/ads/PromoServerFixture.h"

namespace {

using testsupport::LocalHttpServer;
using Route = LocalHttpServer::Route;

struct Window {
    const char* name;
    int width, height;
};

// This text is pasted unescaped into a JSON string, so it must stay free of double quotes and
// backslashes. It holds a break and two entities to take the popup through the whole conversion.
const char* const kPrivacy =
    "<p>Varnelle is a game for small children.</p><p>We do not ask for a name, an address or a photo, "
    "and nothing the child does in the game leaves the device.<br/>The game has no chat.</p>"
    "<p>Ads come from the maker&rsquo;s own server and from the store&nbsp;networks.</p>";

class PromoViewsLook : public ::testing::TestWithParam<Window> {
protected:
    // The order matters: the HTTP client and the platform are installed and the routes set before
    // the harness boots the game, so that whatever the game asks for while starting finds them.
    // The app list is requested only after the boot, because its address is relative to the
    // promotion server given in the options.
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        curl = std::make_unique<engine::CurlHttpClient>();
        engine::HttpClient::setInstance(curl.get());
        platform = platform::FakePlatform::install();
        const std::vector<std::string> names = {"Bubble Bath", "Puppy Doctor", "Cake Shop", "Princess Dress-Up",
                                                "Little Gardener", "Ice Cream Truck", "Zoo Keeper"};
        const engine::Color4B colours[] = {{255, 143, 184, 255}, {143, 208, 255, 255}, {255, 224, 122, 255},
                                           {199, 166, 255, 255}, {127, 220, 196, 255}, {255, 158, 128, 255}};
        std::string apps = R"({"data":{"apps":[)";
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string icon = "/icon/" + std::to_string(i + 1) + ".png";
            // Seven names share six colours, so the seventh icon has the first colour again.
            server.route(icon, adstest::pngRoute(160, 160, colours[i % 6]));
            apps += std::string(i ? "," : "") + R"({"app_name":")" + names[i] + R"(","app_bag":"com.maker.a)" +
                    std::to_string(i) + R"(","app_url":"https://store.example/a","app_image":")" + server.url(icon) + "\"}";
        }
        server.route("/apps", Route::text(apps + "]}}"));
        server.route("/own.png", adstest::pngRoute(540, 800, {143, 208, 255, 255}));
        server.route("/v1/api/protocolWistrand",
                     Route::text(std::string(R"({"data":{"content":")") + kPrivacy + R"("}})"));

        testsupport::GameHarness::Options options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.promoServer = server.url("");
        game = std::make_unique<testsupport::GameHarness>(options);
        ASSERT_TRUE(game->booted()) << game->bootError();
        play(3.5);  // the logo, then home
        // The game never asks for the list: the test does, and hands over the reply.
        KVHttpForm::sendPost("/apps", {}, "apps", [](engine::HttpClient* c, engine::HttpResponse* r) {
            KVAppManager::getInstance()->onResponseCallback_Load(c, r);
        });
        ASSERT_TRUE(until([] { return !KVAppManager::getInstance()->getAppList().empty(); }));
        // Set only now, so a request for an own ad made during the boot finds no ad here.
        server.route("/v1/api/advert", Route::text(R"({"data":{"advert_id":5,"advert_bag":"com.maker.own","portrait_image":")" +
                                                   server.url("/own.png") + R"("}})"));
    }

    void TearDown() override {
        // The game goes first, while the platform and the client it uses still exist. The global
        // client pointer is cleared before the client is destroyed, since it would dangle
        // otherwise.
        game.reset();
        platform::PlatformBridge::setPlatform(nullptr);
        engine::HttpClient::setInstance(nullptr);
        curl.reset();
    }

    // Frames of game time, each with a moment for the server's replies.
    void play(double seconds) {
        // Adding a half rounds to the nearest frame: 3.5 s are 210 frames, and the 1/60 s that
        // until() passes is one frame even if the product comes out just below 1.
        for (long i = 0, n = long(seconds * 60 + 0.5); i < n; ++i) {
            game->stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The limit is wall time, not game time, because the replies come over a real connection. The
    // condition is tested before the first frame, so one that already holds costs nothing.
    bool until(const std::function<bool()>& done, double wallSeconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            play(1.0 / 60);
        }
        return true;
    }
    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }

    // What a drawn part of `root` shows outside the window (clipped scroll
    // content and the pictures that cover the whole window are fine).
    std::vector<std::string> outside(engine::Node* root, const engine::Rect& clip, const std::string& path = "") {
        std::vector<std::string> out;
        if (!root->isVisible()) return out;
        engine::Rect within = clip;
        // Below a scroll view its visible area replaces the clip inherited from above, and the
        // recursion hands it on to all descendants.
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(root)) {
            const engine::Vec2 a = scroll->convertToWorldSpace(engine::Vec2(0, 0));
            within = engine::Rect(a, scroll->getViewSize());
        }
        const std::string here = path + "/" + root->getName();
        const std::string kind = root->getKind();
        if (kind == "Sprite" || kind == "Label" || kind == "LabelBMFont" || kind == "LoadingBar") {
            const engine::Rect box = worldBox(root);
            const engine::Size win = engine::Director::getInstance()->getWinSize();
            // A picture at least as large as the window in both directions, give or take one unit,
            // counts as a background and may stick out.
            const bool cover = box.size.width >= win.width - 1 && box.size.height >= win.height - 1;
            // Only a box wholly above or below the visible area counts as clipped; one that
            // touches it is still measured against the window.
            const bool clipped = box.getMinY() >= within.getMaxY() || box.getMaxY() <= within.getMinY();
            // One unit of tolerance absorbs rounding: in a window 768 wide, a right edge at 768.5
            // passes and one at 770 is reported.
            if (!cover && !clipped && root->getOpacity() > 0 &&
                (box.getMinX() < -1 || box.getMinY() < -1 || box.getMaxX() > win.width + 1 || box.getMaxY() > win.height + 1))
                out.push_back(here);
        }
        for (engine::Node* child : root->getChildren()) {
            std::vector<std::string> more = outside(child, within, here);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
    // All four corners are converted and their extremes taken, because under a rotated or mirrored
    // parent the lower left corner need not be the smallest.
    static engine::Rect worldBox(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        const engine::Vec2 corners[] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::Vec2 c : corners) {
            const engine::Vec2 w = node->convertToWorldSpace(c);
            x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
        }
        return engine::Rect(x0, y0, x1 - x0, y1 - y0);
    }

    // The view on the running scene once it is settled: the audit and a shot.
    void look(engine::Node* view, const std::string& name) {
        ASSERT_NE(view, nullptr) << name;
        for (const std::string& p : testsupport::placeholdersUnder(view)) ADD_FAILURE() << name << ": placeholder " << p;
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        for (const std::string& p : outside(view, engine::Rect(0, 0, win.width, win.height)))
            ADD_FAILURE() << name << ": drawn outside the window: " << p;
        EXPECT_TRUE(game->shot(std::string(GetParam().name) + "-" + name));
    }
    // Adds the view, lets it settle (icons, text, slide), looks, and takes it away.
    void show(engine::Node* view, const std::string& name, double seconds = 2.0, int z = 100) {
        ASSERT_NE(view, nullptr) << name;
        // Our own reference keeps the view alive until the release below, even if it leaves the
        // scene by itself in the meantime.
        view->retain();
        scene()->addChild(view, z);
        // Waits for the icons of all apps in the list, whichever view is shown, so that no shot
        // depends on how fast the downloads were.
        ASSERT_TRUE(until([] {
            for (const KVAPP_TYPE& a : KVAppManager::getInstance()->getAppList())
                if (!a.icon) return false;
            return true;
        }));
        play(seconds);
        look(view, name);
        view->removeFromParent();
        view->release();
        play(0.1);
    }

    // Members are destroyed in reverse order, so the server outlasts the client and the game that
    // talk to it.
    LocalHttpServer server;
    std::unique_ptr<engine::CurlHttpClient> curl;
    std::shared_ptr<platform::FakePlatform> platform;
    std::unique_ptr<testsupport::GameHarness> game;
};

TEST_P(PromoViewsLook, EveryViewIsDrawnWithinTheWindow) {
    for (const char* tag : {"en-US", "zh-CN"}) {
        SCOPED_TRACE(tag);
        KVAppManager::getInstance()->setCountry(tag);
        const std::string lang = std::string("-") + tag;
        show(KVAppView::create(), "list" + lang);
        show(KVAppTuiChuView::create(), "exit-dialog" + lang);
        show(KVADAppView::create(), "own-apps" + lang);
        show(KVYinSiView::create(), "privacy" + lang);
        if (std::string(tag) == "zh-CN") KVYinSiManager::getInstance()->setText("");

        KVADManager* own = KVADManager::getInstance();
        // The manager puts this popup on the scene itself, and only when the ad and its picture
        // have arrived, so it is asked again each frame until the popup is there. That is also why
        // show() is not used for it.
        ASSERT_TRUE(until([&] {
            own->showKVAD();
            return adstest::firstOnScene<KVADView>() != nullptr;
        }));
        play(0.5);
        if (KVADView* popup = adstest::firstOnScene<KVADView>()) {
            look(popup, "own-ad" + lang);
            popup->removeFromParent();
        }
        show(KVADVideoView::create(), "own-video-card" + lang, 4.0);
    }
    show(KVAppDiTuView::create(), "map-button", 1.0, 0);
    show(LoadingNativeView::create(), "native-curtain", 2.0, 200);
}

// The window's name ends up in the test's name, where gtest accepts only letters, digits and
// underscores, and at the start of each screenshot's name.
INSTANTIATE_TEST_SUITE_P(Windows, PromoViewsLook,
                         ::testing::Values(Window{"tablet", 768, 1024}, Window{"phone", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
