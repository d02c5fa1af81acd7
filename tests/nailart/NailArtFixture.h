#pragma once
// The real game booted headless on a nail-art stage (scene 6, hands or feet),
// played as a child would: taps on nodes, the shelf's tools dragged upwards off
// the shelf and moved so that their tip passes over a target, list icons tapped
// or dragged out, and the clock stepped frame by frame.

#include <gtest/gtest.h>

#include <cstdlib>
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
#include "engine/Texture2D.h"
#include "framework/GameFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibScreenManager.h"
#include "stages/nailart/NailArtListView.h"
#include "stages/nailart/NailArtStageView.h"
#include "stages/nailart/NailArtToolView.h"
#include "support/ListDriving.h"
#include "support/Screens.h"
#include "support/StageChecks.h"
#include "support/Windows.h"

namespace nailarttest {

using engine::Node;
using engine::Vec2;
using fwtest::kFrame;

using testsupport::kWindows;
using testsupport::WindowCase;
using testsupport::windowName;

class NailArtTest : public fwtest::GameTest {
protected:
    // Boots at the size in the mode (1 hands, 2 feet) and opens scene 6; the stage
    // of kind T once the switch and any ad popup are done.
    template <class T>
    T* open(int mode, int width = 768, int height = 1024) {
        bootForStage(mode, width, height);
        T* view = testsupport::switchToScreen<T>(*game, 6, 240);
        if (!view) return nullptr;
        game->step(0.5);
        closeAdPopups();
        stage = view;
        panel = view->getPanel();
        list = view->getArtList();
        EXPECT_NE(panel, nullptr);
        EXPECT_NE(list, nullptr);
        return view;
    }

    Node* node(const std::string& path) const { return stage ? stage->getStageNode(path) : nullptr; }
    Node* tool(const std::string& name, int tag = -1) const { return panel ? panel->getTool(name, tag) : nullptr; }

    // A tap on the node's centre; false (and a failure) when it is missing.
    bool tapNode(Node* n, double settle = 0) { return testsupport::tapNode(*game, n, settle); }
    bool tap(const std::string& path, double settle = 0) { return tapNode(node(path), settle); }

    // A finger (nail) of a hand, by tag.
    Node* nailOf(const std::string& hand, int finger) const {
        if (Node* h = node(hand))
            for (Node* child : h->getChildren())
                if (child->getName() == "zhijia" && child->getTag() == finger) return child;
        return nullptr;
    }
    // A toe's layer ("yanse", "zhuangshi", ...) of a foot.
    Node* toeLayer(const std::string& foot, int toe, const std::string& layer) const {
        Node* f = node(foot);
        Node* t = f ? f->getChildByTag(toe) : nullptr;
        return t ? t->getChildByName(layer) : nullptr;
    }
    // The hand stage with the big finger up on a nail (hand 1 left, 2 right).
    bool openHandNail(int side = 1, int finger = 3, int width = 768, int height = 1024);
    // The toenail stage with a foot at the work spot and the panel shown.
    bool openFoot(int side = 1, int width = 768, int height = 1024);
    // The mode's stage (1 hands, 2 feet) with the left hand's middle nail or the
    // left foot ready to be dressed.
    bool openMode(int mode) { return mode == 1 ? openHandNail(1, 3) : openFoot(1); }
    // Taps the tool that opens list `kind` and lets the list come in.
    void openList(NAILART_LIST kind) {
        static const char* const kOpeners[] = {"", "zhijiadao", "zhijiayou", "huabi", "liangfenhe", "zhuangshi"};
        ASSERT_TRUE(kind >= 1 && kind <= 5);
        ASSERT_TRUE(tapNode(tool(kOpeners[kind]), 0.1));
        settleList();
        ASSERT_EQ(list->getListKind(), kind);
    }

    // --- the list ---
    QuibListIconView* icon(int number) const { return testsupport::listIcon(list, number); }
    // Lets the list slide in and roll back to its first icons.
    void settleList() { game->step(0.7); }
    // Scrolls the list (a finger drag up the table) until the icon's cell is in view.
    void scrollTo(int number) { testsupport::scrollListTo(*game, list, number); }
    // Taps icon `number` of the list shown now (scrolling to it first).
    void tapIcon(int number, double settle = 0.1) { testsupport::tapListIcon(*game, list, number, settle); }

    // --- the shelf ---
    // The tool of the page that jumps for ever (an armed brush), or null.
    Node* armed() const {
        for (Node* t : tool("zhijiadao")->getParent()->getChildren())
            if (t->getActionByTag(NailArtToolView::kArmedJumpTag)) return t;
        return nullptr;
    }
    // Touches the tool and pulls it up off the shelf; whether a drag began.
    bool pickUp(Node* picked) {
        if (!picked) {
            ADD_FAILURE() << "no tool";
            return false;
        }
        finger_ = centre(picked);
        game->host().touchDown(finger_);
        game->stepFrames(1);
        const float lift = 70 * QuibScreenManager::getInstance()->getScreenSmallScale(768, 1024);
        for (int i = 1; i <= 4; ++i) {
            finger_ = centre(picked) + Vec2(0, lift * i / 4);
            game->host().touchMove(finger_);
            game->stepFrames(1);
        }
        return panel->getDropingView() != nullptr;
    }
    // Moves so that the brush's tip is at `tip`.
    void tipTo(const Vec2& tip) {
        finger_ = tip - (panel->getTip(Vec2(0, 0)) - Vec2(0, 0));
        game->host().touchMove(finger_);
        game->stepFrames(1);
    }
    // Strokes the tip over the node's box in rows (fraction of the box covered).
    void scrub(Node* target, int rows = 9, int steps = 9, float cover = 0.9f) {
        ASSERT_NE(target, nullptr);
        const engine::Rect box = target->getWorldBoundingBox();
        for (int r = 0; r < rows; ++r) {
            const float y = box.origin.y + box.size.height * (0.5f + cover * ((r + 0.5f) / rows - 0.5f));
            for (int s = 0; s <= steps; ++s) {
                const float t = (r % 2 == 0) ? float(s) / steps : 1.0f - float(s) / steps;
                tipTo(Vec2(box.origin.x + box.size.width * (0.5f + cover * (t - 0.5f)), y));
            }
        }
    }
    void release(double settle = 0.5) {
        game->host().touchUp(finger_);
        game->step(settle);
    }
    // A whole stroke of a tool over a target.
    void paint(Node* picked, Node* target, int rows = 9) {
        ASSERT_TRUE(pickUp(picked)) << "the brush did not come off the shelf";
        scrub(target, rows);
        release();
    }
    // The foot's toes' layer of that name, in toe order.
    std::vector<Node*> toeLayers(const std::string& foot, const std::string& layer) const {
        std::vector<Node*> found;
        if (Node* f = node(foot))
            for (Node* toe : f->getChildren())
                if (Node* l = toe->getChildByName(layer)) found.push_back(l);
        return found;
    }
    // One stroke of a brush over every toe of the foot.
    void paintToes(Node* brush, const std::string& foot, const std::string& layer) {
        ASSERT_TRUE(pickUp(brush)) << "the brush did not come off the shelf";
        for (Node* l : toeLayers(foot, layer)) scrub(l, 4, 5, 0.8f);
        release();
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

    // How often the chime played (Next and the sparkles chime).
    size_t chimes() const { return countEffect("lingling.mp3"); }
    // Taps Next and lets the celebration lead back to the map.
    void goOnWithNext() {
        engine::MenuItemImage* next = QuibButtonLayer::getInstance()->getNextItem();
        ASSERT_NE(next, nullptr);
        game->tapAt(centre(next));
        game->step(0.5);
        stepShot("next");
        game->step(QuibButtonLayer::kNextSeconds + 2.2);
        EXPECT_EQ(screenName(), "MapView");
    }

    // With a prefix set (the playthroughs), a picture after every step; nothing
    // the stage shows then is a placeholder.
    void stepShot(const std::string& name) {
        if (shotPrefix.empty()) return;
        EXPECT_EQ(placeholders(stage), std::vector<std::string>{}) << name;
        EXPECT_TRUE(game->shot(testsupport::shotName(shotPrefix, ++shotCount, name)));
    }

    // The share of the window's pixels inside the node's box (shrunk by a fifth on
    // each side) that are within 28 of the colour on every channel.
    float share(Node* n, engine::Color3B colour) {
        if (!n) {
            ADD_FAILURE() << "no node";
            return 0;
        }
        engine::RefPtr<engine::Image> shot = game->pixels();
        if (!shot || shot->empty()) return 0;
        const engine::Rect box = n->getWorldBoundingBox();
        int near = 0, all = 0;
        for (float x = box.origin.x + box.size.width * 0.2f; x < box.origin.x + box.size.width * 0.8f; x += 1)
            for (float y = box.origin.y + box.size.height * 0.2f; y < box.origin.y + box.size.height * 0.8f; y += 1) {
                const engine::Color4B p = shot->getPixel(int(x), shot->getHeight() - 1 - int(y));
                ++all;
                near += std::abs(p.r - colour.r) <= 28 && std::abs(p.g - colour.g) <= 28 && std::abs(p.b - colour.b) <= 28;
            }
        return all ? float(near) / all : 0;
    }

    // How many pixels of a sprite's picture are not fully transparent.
    static size_t shownPixels(engine::Sprite* sprite) {
        engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
        if (!texture) return 0;
        size_t n = 0;
        const std::vector<uint8_t>& pixels = texture->getPixels();
        for (size_t i = 3; i < pixels.size(); i += 4) n += pixels[i] != 0;
        return n;
    }

    // The colour a sprite's picture has at a point of its own space (y up).
    static engine::Color4B texel(engine::Sprite* sprite, float x, float y);

    NailArtStageView* stage = nullptr;
    NailArtToolView* panel = nullptr;
    NailArtListView* list = nullptr;
    Vec2 finger_;
    std::string shotPrefix;
    int shotCount = 0;
};

inline bool NailArtTest::openHandNail(int side, int finger, int width, int height) {
    if (!open<NailArtStageView>(1, width, height)) return false;
    if (!tap(side == 1 ? "shou_left" : "shou_right", 0.6)) return false;
    if (!tapNode(nailOf(side == 1 ? "shou_left" : "shou_right", finger), 1.6)) return false;
    return panel->getUINode()->isVisible();
}

inline bool NailArtTest::openFoot(int side, int width, int height) {
    if (!open<NailArtStageView>(2, width, height)) return false;
    if (!tap(side == 1 ? "jiao_left" : "jiao_right", 0.6)) return false;
    return panel->getUINode()->isVisible();
}

inline engine::Color4B NailArtTest::texel(engine::Sprite* sprite, float x, float y) {
    engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) return engine::Color4B(0, 0, 0, 0);
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const int col = int(x), row = h - 1 - int(y);
    if (col < 0 || col >= w || row < 0 || row >= h) return engine::Color4B(0, 0, 0, 0);
    const uint8_t* p = texture->getPixels().data() + 4 * (size_t(row) * w + col);
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace nailarttest
