#pragma once
// The cross-promotion against a real promotion server: an app list brought in by
// an apps reply from the local server (the game never asks for one, so the test
// sends the request and hands the reply to KVAppManager), icons served as PNGs,
// and the views put on the running scene and touched like a finger would.

#include <string>
#include <vector>

#include "ads/KVAppHomeView.h"
#include "ads/KVAppManager.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/HttpRequest.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "tests/ads/PromoServerFixture.h"

namespace adstest {

// The index of the one carousel picture a more-apps button shows (-1 for none).
inline int shownCarouselPicture(KVAppHomeView* view) {
    engine::Node* carousel = view->getUINode()->getChildByName("gundong");
    int shown = -1;
    for (size_t i = 0; i < carousel->getChildren().size(); ++i)
        if (carousel->getChildren()[i]->isVisible()) {
            EXPECT_EQ(shown, -1) << "two pictures at once";
            shown = int(i);
        }
    return shown;
}

struct App {
    std::string name;
    std::string bag;
    int iconSide = 0;  // 0: no icon URL
};

class CrossPromoTest : public PromoServerTest {
protected:
    // An apps reply: each app's store link "https://store.example/<bag>" and, with
    // an icon side, its icon "/icon/<position>.png" served as a square of that side.
    std::string appsReply(const std::vector<App>& apps) {
        std::string out = R"({"data":{"apps":[)";
        for (size_t i = 0; i < apps.size(); ++i) {
            const App& a = apps[i];
            std::string icon;
            if (a.iconSide > 0) {
                const std::string path = "/icon/" + std::to_string(i + 1) + ".png";
                server.route(path, pngRoute(a.iconSide, a.iconSide, {255, 143, 184, 255}));
                icon = server.url(path);
            }
            out += (i ? "," : "") + std::string(R"({"app_name":")") + a.name + R"(","app_bag":")" + a.bag +
                   R"(","app_url":"https://store.example/)" + a.bag + R"(","app_image":")" + icon + R"("})";
        }
        return out + "]}}";
    }
    // `count` apps "App 1", ... with icons of side 40 + position.
    std::vector<App> someApps(int count) {
        std::vector<App> apps;
        for (int i = 1; i <= count; ++i) apps.push_back({"App " + std::to_string(i), "com.maker.app" + std::to_string(i), 40 + i});
        return apps;
    }
    // Sends a request for `body` and hands its reply to the app list.
    void loadApps(const std::string& body, int status = 200) {
        server.route("/apps", Route::text(body, status));
        KVHttpForm::sendPost("/apps", {}, "apps", [](engine::HttpClient* c, engine::HttpResponse* r) {
            KVAppManager::getInstance()->onResponseCallback_Load(c, r);
        });
        ASSERT_TRUE(settle());
    }
    void loadApps(const std::vector<App>& apps) { loadApps(appsReply(apps)); }
    // The ids of the app list, in list order.
    static std::vector<int> listIds() {
        std::vector<int> out;
        for (const KVAPP_TYPE& a : KVAppManager::getInstance()->getAppList()) out.push_back(a.id);
        return out;
    }

    // Frames until every icon of the list has arrived.
    bool iconsArrive() {
        return runUntil([] {
            for (const KVAPP_TYPE& app : KVAppManager::getInstance()->getAppList())
                if (!app.icon && !app.app_image.empty()) return false;
            return true;
        });
    }

    // Game time as whole frames, each with a moment for the server's replies.
    void play(double seconds) {
        for (long i = 0, n = long(seconds * 60 + 0.5); i < n; ++i) loop.step();
    }

    template <class View>
    View* open(View* view, int z = 0) {
        EXPECT_NE(view, nullptr);
        if (view) scene->addChild(view, z);
        return view;
    }

    static engine::Vec2 centreOf(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static engine::EventDispatcher* touches() { return engine::Director::getInstance()->getEventDispatcher(); }
    void tapAt(engine::Vec2 p) {
        touches()->touchBegan(1, p);
        touches()->touchEnded(1, p);
    }
    void tap(engine::Node* node) { tapAt(centreOf(node)); }
    // Down at `from`, a few moves to `to`, up there, a frame between each.
    void swipe(engine::Vec2 from, engine::Vec2 to, int moves = 6) {
        touches()->touchBegan(1, from);
        for (int i = 1; i <= moves; ++i) {
            frame();
            touches()->touchMoved(1, from + (to - from) * (float(i) / float(moves)));
        }
        touches()->touchEnded(1, to);
    }

    // A node under everything that takes every touch that reaches it and counts them.
    void addFloor() {
        floor = engine::Node::create();
        scene->addChild(floor, -10);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++floorTouches;
            return true;
        };
        touches()->addEventListenerWithSceneGraphPriority(listener, floor);
    }
    engine::Node* floor = nullptr;
    int floorTouches = 0;

    size_t clicks() const { return audio->callsTo("playEffect").size(); }
    std::vector<std::string> opened() const {
        std::vector<std::string> out;
        for (const auto& call : platform->callsTo("onOpenOther")) out.push_back(call.argument.value_or("<none>"));
        return out;
    }
    static engine::Label* nameOf(engine::Node* slot) { return dynamic_cast<engine::Label*>(slot->getChildByName("name")); }
    static engine::Sprite* iconOf(engine::Node* slot) { return dynamic_cast<engine::Sprite*>(slot->getChildByName("icon")); }
    // The shown width of a slot's icon, 0 when it is hidden.
    static float iconWidth(engine::Node* slot) {
        engine::Sprite* icon = iconOf(slot);
        return icon && icon->isVisible() ? icon->getContentSize().width * icon->getScaleX() : 0;
    }
};

}  // namespace adstest
