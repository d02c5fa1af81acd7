#pragma once
// The real game booted headless on a jewellery stage (scene 9, hands or feet),
// played as a child would: taps on nodes of the stage and its panel, list icons
// tapped, and the clock stepped frame by frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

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
#include "framework/QuibListIconView.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibScreenManager.h"
#include "stages/jewellery/JewelleryListView.h"
#include "stages/jewellery/JewelleryStageView.h"
#include "stages/jewellery/JewelleryToolView.h"
#include "menus/MapView.h"
#include "support/ListDriving.h"
#include "support/Screens.h"
#include "support/StageChecks.h"
#include "support/Windows.h"

namespace jewellerytest {

using engine::Node;
using engine::Vec2;
using fwtest::kFrame;

using testsupport::kWindows;
using testsupport::WindowCase;
using testsupport::windowName;

class JewelleryTest : public fwtest::GameTest {
protected:
    // Waits for a screen of kind T (a switch with the curtain), at most `seconds`.
    template <class T>
    T* waitFor(double seconds) {
        return testsupport::waitForScreen<T>(*game, long(seconds * 60));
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
        boot(width, height);
        if (!game) return nullptr;
        return enter<T>(mode);
    }
    // Waits for the curtain to build a stage of kind T and closes the ad popups.
    template <class T>
    T* settle() {
        T* view = waitFor<T>(6.0);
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

    Node* node(const std::string& path) const { return stage ? stage->getStageNode(path) : nullptr; }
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
    bool tapNode(Node* n, double settle = 0) { return testsupport::tapNode(*game, n, settle); }
    bool tap(const std::string& path, double settle = 0) { return tapNode(node(path), settle); }
    bool tapTool(const std::string& name, double settle = 0) { return tapNode(tool(name), settle); }

    // --- the list ---
    QuibListIconView* icon(int number) const { return testsupport::listIcon(list, number); }
    // Lets the list slide in and roll back to its first icons.
    void settleList() { game->step(0.7); }
    void scrollTo(int number) { testsupport::scrollListTo(*game, list, number); }
    // Taps icon `number` of the list shown now (scrolling to it first), then lets
    // the icon fly to its place.
    void tapIcon(int number, double settle = 0.8) { testsupport::tapListIcon(*game, list, number, settle); }

    static bool nextShown() { return JewelleryStageView::isNextShown(); }

    // The map with the avatar standing at `stop`, after the switch and its ad popup.
    MapView* openMapAt(int stop) {
        QuibData::getInstance()->setMap(stop);
        QuibLocalManager::getInstance()->onWriteLocal();
        switcher()->changeScene(4, true);
        MapView* map = waitFor<MapView>(6.0);
        if (!map) {
            ADD_FAILURE() << "no map";
            return nullptr;
        }
        game->step(0.6);
        closeAdPopups();
        return map;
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
    // The snapshot's texel that holds window point `p` as it was captured.
    static engine::Color4B snapshotAt(engine::RenderTexture* snapshot, const Vec2& p) {
        engine::RefPtr<engine::Image> image(snapshot ? snapshot->readPixels() : nullptr);
        if (!image || image->empty()) return engine::Color4B(0, 0, 0, 0);
        const Vec2 texel = p - snapshot->getCaptureOrigin();
        if (texel.x < 0 || texel.y < 0 || texel.x >= image->getWidth() || texel.y >= image->getHeight())
            return engine::Color4B(0, 0, 0, 0);
        return image->getPixel(int(texel.x), image->getHeight() - 1 - int(texel.y));
    }
    static bool near(engine::Color4B a, engine::Color4B b, int tolerance = 24) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static engine::Vec2 worldOf(const Node* n) {
        return n && n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : Vec2();
    }

    static void expectInWindow(const Node* n, const std::string& what) { testsupport::expectInWindow(n, what); }

    // With a prefix set (the playthroughs), a picture after every step; nothing on
    // the scene then, shown or hidden, is a placeholder.
    void stepShot(const std::string& name) {
        if (shotPrefix.empty()) return;
        testsupport::expectNoPlaceholders(*game, name);
        EXPECT_TRUE(game->shot(testsupport::shotName(shotPrefix, ++shotCount, name)));
    }

    // A picture of the step, and every part of the step in the window.
    void checkedShot(const std::string& name, std::initializer_list<Node*> touched) {
        stepShot(name);
        for (Node* n : touched) expectInWindow(n, name + ": " + (n ? n->getName() : "?"));
    }

    JewelleryStageView* stage = nullptr;
    JewelleryToolView* panel = nullptr;
    JewelleryListView* list = nullptr;
    std::string shotPrefix;
    int shotCount = 0;
};

}  // namespace jewellerytest
