#pragma once
// The real game booted headless on a jewellery stage (scene 9, hands or feet),
// played as a child would: taps on nodes of the stage and its panel, list icons
// tapped, and the clock stepped frame by frame.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ADPopupView.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/MenuItemImage.h"
#include "engine/Node.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/RenderTexture.h"
#include "engine/TableView.h"
#include "framework/GameFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibScreenManager.h"
#include "stages/jewellery/JewelleryListView.h"
#include "stages/jewellery/JewelleryStageView.h"
#include "stages/jewellery/JewelleryToolView.h"
#include "menus/MapView.h"

namespace jewellerytest {

using engine::Node;
using engine::Vec2;
using fwtest::kFrame;

struct WindowCase {
    const char* name;
    int width, height;
};

inline void PrintTo(const WindowCase& w, std::ostream* out) { *out << w.name; }

inline std::string windowName(const ::testing::TestParamInfo<WindowCase>& info) {
    return info.param.width == 768 ? "Tablet" : "Phone";
}

inline const WindowCase kWindows[] = {{"768x1024", 768, 1024}, {"1080x1920", 1080, 1920}};

class JewelleryTest : public fwtest::GameTest {
protected:
    void bootAt(int width, int height) {
        testsupport::GameHarness::Options options;
        options.width = width;
        options.height = height;
        boot(options);
    }

    // Switches to scene 9 in the mode (1 hands, 2 feet) on a game already booted;
    // the stage of kind T once the switch and any ad popup are done.
    template <class T>
    T* enter(int mode) {
        QuibData::getInstance()->setXuanZeType(mode);
        QuibButtonLayer::getInstance()->onNextVisible(false);
        switcher()->changeScene(9, true);
        return settle<T>();
    }
    // Boots at the size and enters the stage.
    template <class T>
    T* open(int mode, int width = 768, int height = 1024) {
        bootAt(width, height);
        if (!game) return nullptr;
        return enter<T>(mode);
    }
    // Waits for the curtain to build a stage of kind T and closes the ad popups.
    template <class T>
    T* settle() {
        T* view = nullptr;
        for (int frame = 0; frame < 400 && !view; ++frame) {
            view = dynamic_cast<T*>(screen());
            if (!view) game->stepFrames(1);
        }
        if (!view) {
            ADD_FAILURE() << "scene 9 built no stage of the kind asked for";
            return nullptr;
        }
        game->step(0.5);
        closeAdPopups();
        stage = view;
        panel = view->getPanel();
        list = view->getJewelList();
        EXPECT_NE(panel, nullptr);
        EXPECT_NE(list, nullptr);
        return view;
    }

    static int adPopups() {
        int n = 0;
        for (Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            n += dynamic_cast<ADPopupView*>(child) != nullptr;
        return n;
    }
    void closeAdPopups() {
        for (int i = 0; i < 30 && adPopups() == 0; ++i) game->stepFrames(1);
        for (int i = 0; i < 5 && adPopups() > 0; ++i) {
            game->tapAt(Vec2(2, 2));
            game->stepFrames(1);
        }
        ASSERT_EQ(adPopups(), 0);
    }

    Node* node(const std::string& path) const { return stage ? stage->getStageNode(path) : nullptr; }
    static Vec2 centre(const Node* n) { return app::HeadlessHost::centreOf(n); }
    Node* tool(const std::string& name) const { return panel ? panel->getTool(name) : nullptr; }
    // A child of a hand's or foot's group ("jiezi", "baoshi", "jiantou"), by tag.
    Node* partOf(int side, const std::string& group, int tag) const {
        Node* holder = stage ? stage->getSide(side) : nullptr;
        Node* g = holder ? holder->getChildByName(group) : nullptr;
        return g ? g->getChildByTag(tag) : nullptr;
    }
    // A finger's tap area of the hand (1 left, 2 right).
    Node* fingerArea(int side, int finger) const {
        Node* areas = node(side == 1 ? "zhijia_left" : "zhijia_right");
        return areas ? areas->getChildByTag(finger) : nullptr;
    }

    // A tap on the node's centre; false (and a failure) when it is missing.
    bool tapNode(Node* n, double settle = 0) {
        if (!n) {
            ADD_FAILURE() << "nothing to tap";
            return false;
        }
        game->tapAt(centre(n));
        if (settle > 0) game->step(settle);
        return true;
    }
    bool tap(const std::string& path, double settle = 0) { return tapNode(node(path), settle); }
    bool tapTool(const std::string& name, double settle = 0) { return tapNode(tool(name), settle); }

    // --- the list ---
    QuibListIconView* icon(int number) const {
        if (!list) return nullptr;
        for (QuibListIconView* each : list->getIcons())
            if (each->getIconNum() == number) return each;
        return nullptr;
    }
    // Lets the list slide in and roll back to its first icons.
    void settleList() { game->step(0.7); }
    // Scrolls the list (a finger drag up the table) until the icon's cell is in view.
    void scrollTo(int number) {
        QuibListIconView* target = icon(number);
        engine::TableView* table = list ? list->getTableView() : nullptr;
        ASSERT_TRUE(target && table);
        for (int pass = 0; pass < 8 && !iconInView(target); ++pass) {
            engine::Rect box = table->getWorldBoundingBox();
            const Vec2 from(box.origin.x + box.size.width / 2, box.origin.y + box.size.height * 0.3f);
            game->host().touchDown(from);
            for (int i = 1; i <= 12; ++i) {
                game->host().touchMove(from + Vec2(0, i * box.size.height * 0.04f));
                game->stepFrames(1);
            }
            game->host().touchUp(from + Vec2(0, box.size.height * 0.48f));
            game->step(0.8);
        }
        ASSERT_TRUE(iconInView(target)) << "icon " << number << " never came into view";
    }
    bool iconInView(QuibListIconView* target) const {
        engine::TableView* table = list->getTableView();
        if (!target->getParent() || !target->isRunning()) return false;
        const engine::Rect view = table->getWorldBoundingBox();
        const Vec2 c = centre(target);
        return c.y > view.origin.y + 20 && c.y < view.origin.y + view.size.height - 20 && c.x > view.origin.x &&
               c.x < view.origin.x + view.size.width;
    }
    // Taps icon `number` of the list shown now (scrolling to it first), then lets
    // the icon fly to its place.
    void tapIcon(int number, double settle = 0.8) {
        scrollTo(number);
        QuibListIconView* target = icon(number);
        ASSERT_NE(target, nullptr);
        game->tapAt(centre(target));
        game->step(settle);
    }

    static bool nextShown() { return JewelleryStageView::isNextShown(); }

    // The map with the avatar standing at `stop`, after the switch and its ad popup.
    MapView* openMapAt(int stop) {
        QuibData::getInstance()->setMap(stop);
        QuibLocalManager::getInstance()->onWriteLocal();
        switcher()->changeScene(4, true);
        MapView* map = nullptr;
        for (int frame = 0; frame < 400 && !map; ++frame) {
            map = dynamic_cast<MapView*>(screen());
            if (!map) game->stepFrames(1);
        }
        if (!map) {
            ADD_FAILURE() << "no map";
            return nullptr;
        }
        game->step(0.6);
        closeAdPopups();
        return map;
    }
    // Waits for a screen of kind T (a switch with the curtain), at most `seconds`.
    template <class T>
    T* waitFor(double seconds) {
        T* view = nullptr;
        for (long frame = 0; frame < long(seconds * 60) && !view; ++frame) {
            view = dynamic_cast<T*>(screen());
            if (!view) game->stepFrames(1);
        }
        return view;
    }
    // Taps Next and lets the celebration lead back to the map.
    void goOnWithNext() {
        engine::MenuItemImage* next = QuibButtonLayer::getInstance()->getNextItem();
        ASSERT_NE(next, nullptr);
        game->tapAt(centre(next));
        game->step(0.5);
        stepShot("next");
        ASSERT_NE(waitFor<MapView>(QuibButtonLayer::kNextSeconds + 3.0), nullptr);
    }

    // --- pixels (world points, y up) ---
    engine::Color4B screenAt(const Vec2& p) { return game->pixel(int(p.x), int(p.y)); }
    static engine::Color4B snapshotAt(engine::RenderTexture* snapshot, const Vec2& p) {
        engine::RefPtr<engine::Image> image(snapshot ? snapshot->readPixels() : nullptr);
        if (!image || image->empty()) return engine::Color4B(0, 0, 0, 0);
        return image->getPixel(int(p.x), image->getHeight() - 1 - int(p.y));
    }
    static bool near(engine::Color4B a, engine::Color4B b, int tolerance = 24) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static engine::Vec2 worldOf(const Node* n) {
        return n && n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : Vec2();
    }

    // What a child must touch lies wholly inside the window.
    static void expectInWindow(const Node* n, const std::string& what) {
        ASSERT_NE(n, nullptr) << what;
        const engine::Rect box = n->getWorldBoundingBox();
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        EXPECT_TRUE(box.getMinX() >= 0 && box.getMinY() >= 0 && box.getMaxX() <= win.width &&
                    box.getMaxY() <= win.height)
            << what << " is cut off: " << box.getMinX() << "," << box.getMinY() << " - " << box.getMaxX() << ","
            << box.getMaxY();
    }

    // The shown nodes under `root` that draw a placeholder for a missing picture.
    static std::vector<std::string> placeholders(Node* root) {
        std::vector<std::string> found;
        if (!root || !root->isVisible()) return found;
        if (root->isPlaceholder()) found.push_back(root->getName() + " (" + root->getPictureFile() + ")");
        for (Node* child : root->getChildren())
            for (const std::string& each : placeholders(child)) found.push_back(each);
        return found;
    }

    // With a prefix set (the playthroughs), a picture after every step; nothing
    // the stage shows then is a placeholder.
    void stepShot(const std::string& name) {
        if (shotPrefix.empty()) return;
        EXPECT_EQ(placeholders(stage), std::vector<std::string>{}) << name;
        EXPECT_EQ(placeholders(QuibEffectLayer::getInstance()), std::vector<std::string>{}) << name;
        char number[16];
        std::snprintf(number, sizeof number, "%02d", ++shotCount);
        EXPECT_TRUE(game->shot(shotPrefix + number + "-" + name));
    }

    JewelleryStageView* stage = nullptr;
    JewelleryToolView* panel = nullptr;
    JewelleryListView* list = nullptr;
    std::string shotPrefix;
    int shotCount = 0;
};

}  // namespace jewellerytest
