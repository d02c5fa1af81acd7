#pragma once
// The real game booted headless on the showcase (scene 16, hands or feet): opened
// by the scene switch as the map opens it, and played with one finger as a child
// would: category buttons and list icons tapped, figurines dragged and tapped.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/MenuItemImage.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "finishing/ShowJiaoListView.h"
#include "finishing/ShowJiaoToolView.h"
#include "finishing/ShowJiaoView.h"
#include "finishing/ShowListView.h"
#include "finishing/ShowToolView.h"
#include "finishing/ShowView.h"
#include "framework/GameFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibListIconView.h"
#include "support/ChildPlay.h"
#include "support/PictureAudit.h"
#include "support/Windows.h"

namespace showcasetest {

using engine::Node;
using engine::Vec2;
using fwtest::kFrame;

using testsupport::kWindows;
using testsupport::WindowCase;
using testsupport::windowName;

// A pasted snapshot is a picture of the whole window, upright: it shows the hand
// or foot as it was seen only when its x axis runs rightwards on the screen,
// whatever mirrors the capture and the target hold between them.
inline bool drawnAsCaptured(const Node* pasted) {
    return pasted && pasted->convertToWorldSpace(Vec2(1, 0)).x > pasted->convertToWorldSpace(Vec2(0, 0)).x;
}

class ShowcaseTest : public fwtest::GameTest {
protected:
    void bootAt(int width = 768, int height = 1024) {
        testsupport::GameHarness::Options options;
        options.width = width;
        options.height = height;
        bootAt(options);
    }
    void bootAt(const testsupport::GameHarness::Options& options) {
        boot(options);
        if (game) child = std::make_unique<testsupport::ChildPlay>(*game);
    }
    // Switches to the showcase in the mode on a game already booted; the screen
    // (ShowView or ShowJiaoView) once the switch and its ad popup are done.
    Node* enter(int mode) {
        QuibData::getInstance()->setXuanZeType(mode);
        testsupport::ChildPlay::markScreen();
        switcher()->changeScene(16, true);
        Node* view = child->waitUntil(4.0, [&] {
            Node* s = testsupport::ChildPlay::screen();
            return s && !testsupport::ChildPlay::isMarked(s) &&
                   (dynamic_cast<ShowView*>(s) || dynamic_cast<ShowJiaoView*>(s));
        }) ? testsupport::ChildPlay::screen() : nullptr;
        if (!view) {
            ADD_FAILURE() << "scene 16 built no showcase";
            return nullptr;
        }
        game->step(0.5);
        child->closeAdPopups();
        hands = dynamic_cast<ShowView*>(view);
        feet = dynamic_cast<ShowJiaoView*>(view);
        return view;
    }
    Node* open(int mode, int width = 768, int height = 1024) {
        bootAt(width, height);
        return game ? enter(mode) : nullptr;
    }

    Node* node(const std::string& path) const {
        return hands ? hands->getStageNode(path) : feet ? feet->getStageNode(path) : nullptr;
    }
    QuibListView* list() const {
        return hands ? static_cast<QuibListView*>(hands->getListView())
                     : feet ? static_cast<QuibListView*>(feet->getListView()) : nullptr;
    }
    Node* categories() const {
        Node* tools = nullptr;
        if (Node* view = hands ? static_cast<Node*>(hands) : feet)
            for (Node* c : view->getChildren())
                if (dynamic_cast<ShowToolView*>(c) || dynamic_cast<ShowJiaoToolView*>(c)) tools = c;
        auto* base = dynamic_cast<QuibBaseView*>(tools);
        Node* ui = base ? base->getUINode() : nullptr;
        return ui ? ui->getChildByName("ui") : nullptr;
    }
    Node* category(const char* name) const {
        Node* ui = categories();
        return ui ? ui->getChildByName(name) : nullptr;
    }
    Node* background() const {
        auto* view = hands ? static_cast<SaveFaceView*>(hands) : feet;
        Node* bg = view ? view->getUIBgNode() : nullptr;
        return bg ? bg->getChildByName("bg") : nullptr;
    }
    static std::string picture(const Node* n) { return n ? n->getPictureFile() : ""; }

    // Opens a category's list and lets it slide in and roll back.
    bool openList(const char* button) {
        if (!child->tap(category(button), 0.1)) return false;
        game->step(0.7);
        return true;
    }

    // How often the chime played (sparkles and unlocks chime).
    size_t chimes() const { return countEffect("lingling.mp3"); }

    std::unique_ptr<testsupport::ChildPlay> child;
    ShowView* hands = nullptr;
    ShowJiaoView* feet = nullptr;
};

}  // namespace showcasetest
