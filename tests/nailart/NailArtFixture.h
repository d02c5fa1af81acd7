#pragma once
// The real game booted headless on a nail-art stage (scene 6, hands or feet),
// played as a child would: taps on nodes, the shelf's tools dragged upwards off
// the shelf and moved so that their tip passes over a target, list icons tapped
// or dragged out, and the clock stepped frame by frame.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/ADPopupView.h"
#include "support/HousePopups.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/MenuItemImage.h"
#include "engine/Node.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/Texture2D.h"
#include "framework/GameFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibScreenManager.h"
#include "stages/nailart/NailArtListView.h"
#include "stages/nailart/NailArtStageView.h"
#include "stages/nailart/NailArtToolView.h"

namespace nailarttest {

using engine::Node;
using engine::Vec2;
using fwtest::kFrame;

struct WindowCase {
    const char* name;
    int width, height;
};

inline std::string windowName(const ::testing::TestParamInfo<WindowCase>& info) {
    return info.param.width == 768 ? "Tablet" : "Phone";
}

inline const WindowCase kWindows[] = {{"768x1024", 768, 1024}, {"1080x1920", 1080, 1920}};

class NailArtTest : public fwtest::GameTest {
protected:
    // Boots at the size in the mode (1 hands, 2 feet) and opens scene 6; the stage
    // of kind T once the switch and any ad popup are done.
    template <class T>
    T* open(int mode, int width = 768, int height = 1024) {
        testsupport::GameHarness::Options options;
        options.width = width;
        options.height = height;
        boot(options);
        if (!game) return nullptr;
        QuibData::getInstance()->setXuanZeType(mode);
        QuibButtonLayer::getInstance()->onNextVisible(false);
        switcher()->changeScene(6, true);
        game->step(QuibScreenManager::kCurtainClearSeconds + kFrame);
        T* view = nullptr;
        for (int frame = 0; frame < 240 && !view; ++frame) {
            view = dynamic_cast<T*>(screen());
            if (!view) game->stepFrames(1);
        }
        if (!view) {
            ADD_FAILURE() << "scene 6 built no stage of the kind asked for";
            return nullptr;
        }
        game->step(0.5);
        closeAdPopups();
        stage = view;
        panel = view->getPanel();
        list = view->getArtList();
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
        testsupport::closeHousePopups(*game);
        ASSERT_EQ(adPopups(), 0);
    }

    Node* node(const std::string& path) const { return stage ? stage->getStageNode(path) : nullptr; }
    static Vec2 centre(const Node* n) { return app::HeadlessHost::centreOf(n); }
    Node* tool(const std::string& name, int tag = -1) const { return panel ? panel->getTool(name, tag) : nullptr; }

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
    // Taps the tool that opens list `kind` and lets the list come in.
    void openList(NAILART_LIST kind) {
        static const char* const kOpeners[] = {"", "zhijiadao", "zhijiayou", "huabi", "liangfenhe", "zhuangshi"};
        ASSERT_TRUE(kind >= 1 && kind <= 5);
        ASSERT_TRUE(tapNode(tool(kOpeners[kind]), 0.1));
        settleList();
        ASSERT_EQ(list->getListKind(), kind);
    }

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
    // Taps icon `number` of the list shown now (scrolling to it first).
    void tapIcon(int number, double settle = 0.1) {
        scrollTo(number);
        QuibListIconView* target = icon(number);
        ASSERT_NE(target, nullptr);
        game->tapAt(centre(target));
        game->step(settle);
    }

    // --- the shelf ---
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
    size_t chimes() const {
        size_t n = 0;
        for (const auto& call : game->audio()->callsTo("playEffect")) n += call.file == "lingling.mp3";
        return n;
    }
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
        char number[16];
        std::snprintf(number, sizeof number, "%02d", ++shotCount);
        EXPECT_TRUE(game->shot(shotPrefix + number + "-" + name));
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
