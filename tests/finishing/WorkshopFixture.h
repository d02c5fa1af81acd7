#pragma once
// The real game booted headless on the gem workshop (scene 8): opens it by the
// scene switch (or from the map stop), and plays it with one finger as a child
// would: drags that follow the finger frame by frame, tools held so that their
// tip passes over a target, taps, and a picture after every step on request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "finishing/DaMoZhuanShiView.h"
#include "framework/GameFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibMainLayer.h"
#include "support/Screens.h"
#include "support/StageChecks.h"

namespace gemtest {

using engine::Node;
using engine::Vec2;
using fwtest::kFrame;

// Public, so that tables of cases can drive it from outside.
class WorkshopTest : public fwtest::GameTest {
public:
    using GameTest::boot;

    // The workshop, opened by the scene switch as the map opens it (Next hidden),
    // once any ad popup the switch asks for has been closed.
    DaMoZhuanShiView* open(int width = 768, int height = 1024, int mode = 1) {
        bootForStage(mode, width, height);
        switcher()->changeScene(8, true);
        return settle();
    }
    // Waits for a new workshop screen (other than `old`) and closes the ad popups.
    DaMoZhuanShiView* settle(Node* old = nullptr) {
        view = testsupport::waitForScreen<DaMoZhuanShiView>(*game, 300, old);
        if (!view) {
            ADD_FAILURE() << "no gem workshop came";
            return nullptr;
        }
        game->step(0.6);
        closeAdPopups();
        return view;
    }

    void step(double seconds) { game->step(seconds); }

    // --- the layout ------------------------------------------------------------------
    Node* part(const std::string& name, const std::string& sub = "") const {
        return view ? view->getPart(name, sub) : nullptr;
    }
    Node* tagged(Node* parent, int tag) const { return parent ? parent->getChildByTag(tag) : nullptr; }
    Node* stone(int t) const {
        if (Node* shelf = part("guitai"))
            for (Node* n : shelf->getChildren())
                if (n->getName() == "shitou" && n->getTag() == t) return n;
        return nullptr;
    }
    Node* shape(int s) const { return tagged(part("xingzhuang", "xingzhuang"), s); }
    Node* base(int s, int b) const { return tagged(tagged(part("xuanze"), s), b); }
    Node* slot(int gem) const { return tagged(part("wancheng"), gem); }
    Node* flag(int gem) const {
        Node* s = slot(gem);
        return s ? s->getChildByName("flag") : nullptr;
    }
    Node* tool(const std::string& name) const { return part("tool", name); }
    Node* machine(const std::string& sub) const { return part("laohuji", sub); }
    std::vector<Node*> spots() const {
        Node* group = machine("shuizhu");
        return group ? group->getChildren() : std::vector<Node*>{};
    }
    static int opacity(const Node* n) { return n ? int(n->getOpacity()) : -1; }
    static std::string picture(const Node* n) { return n ? n->getPictureFile() : ""; }
    engine::Sprite* dragged() const { return view ? view->getDropingView() : nullptr; }
    static bool nextShown() { return QuibButtonLayer::getInstance()->isNextShown(); }

    // --- the finger --------------------------------------------------------------------
    void down(Vec2 p) {
        finger = p;
        game->host().touchDown(p);
        game->stepFrames(1);
    }
    void down(const Node* n) {
        ASSERT_NE(n, nullptr);
        down(centre(n));
    }
    // Glides to `to` in `frames` moves, one a frame.
    void glide(Vec2 to, int frames = 20) {
        const Vec2 from = finger;
        for (int i = 1; i <= frames; ++i) {
            finger = from + (to - from) * (float(i) / float(frames));
            game->host().touchMove(finger);
            game->stepFrames(1);
        }
    }
    void up(double settle = 0.0) {
        game->host().touchUp(finger);
        game->stepFrames(1);
        if (settle > 0) game->step(settle);
    }
    void tap(const Node* n, double settle = 0.0) {
        ASSERT_NE(n, nullptr);
        game->tapAt(centre(n));
        game->stepFrames(1);
        if (settle > 0) game->step(settle);
    }
    // Picks `from` up, glides it onto `to`'s centre and lets go.
    void dragOnto(const Node* from, const Node* to, double settle = 0.5) {
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        down(from);
        glide(centre(to));
        up(settle);
    }
    // `moves` move events with the tool's tip (given by `tipOf`) on `target`'s
    // centre; a small jitter makes each event a real move.
    template <class TipOf>
    void tipOver(Vec2 target, int moves, TipOf tipOf) {
        const Vec2 offset = (view->*tipOf)(Vec2(0, 0));
        for (int i = 0; i < moves; ++i) {
            const Vec2 jitter(float(i % 3) - 1.0f, float((i / 3) % 3) - 1.0f);
            finger = target - offset + jitter;
            game->host().touchMove(finger);
            game->stepFrames(1);
        }
    }
    void polish(Vec2 target, int moves) { tipOver(target, moves, &DaMoZhuanShiView::getPolisherTip); }
    void spray(Vec2 target, int moves) { tipOver(target, moves, &DaMoZhuanShiView::getNozzleTip); }

    // Runs until `name` has slid in (x 384); false after 4 s.
    bool waitForTool(const std::string& name) {
        for (int frame = 0; frame < 240; ++frame) {
            Node* t = tool(name);
            if (t && t->isVisible() && std::abs(t->getPositionX() - DaMoZhuanShiView::kToolInX) < 0.5f) return true;
            game->stepFrames(1);
        }
        ADD_FAILURE() << "tool " << name << " never came";
        return false;
    }

    // --- one gem, step by step ---------------------------------------------------------
    void placeStone(int t) {
        dragOnto(stone(t), part("qiaoyuanshi", "pn_qiao1"));
        stepShot("stone-" + std::to_string(t));
    }
    void landHammer() {
        ASSERT_TRUE(waitForTool("chuizi"));
        stepShot("hammer-in");
        dragOnto(tool("chuizi"), part("chuizi_"));
        stepShot("hammer-landed");
    }
    void strike(int times) {
        for (int i = 0; i < times; ++i) {
            tap(part("chuizi_"), 0.2);
            if (i == 0) stepShot("hammer-swing");
            game->step(1.2);
            stepShot("hammer-hit-" + std::to_string(i + 1));
        }
    }
    void clampVise() {
        ASSERT_TRUE(waitForTool("laohuqian"));
        stepShot("vise-in");
        dragOnto(tool("laohuqian"), machine("pn_laohuq3_29"));
        stepShot("vise-on");
        dragOnto(part("qiaoyuanshi", "baoshi"), machine("pn_damo1"), 1.3);
        stepShot("rough-gem-in");
    }
    void chooseShape(int s) {
        tap(shape(s), 0.6);
        stepShot("shape-" + std::to_string(s));
        tap(part("xingzhuang_duihao"), 1.6);
        stepShot("shape-confirmed");
    }
    // Holds the polisher on the gem for `moves` events, then lets go.
    void polishPass(int moves) {
        ASSERT_TRUE(waitForTool("damo"));
        down(tool("damo"));
        polish(centre(machine("pn_damo1")), moves);
        stepShot("polishing");
        up(1.2);
    }
    // One wash over every water spot (the first wash), or `moves` events (the second).
    void washPass(int moves, bool overSpots) {
        ASSERT_TRUE(waitForTool("shuiqiang"));
        down(tool("shuiqiang"));
        if (overSpots)
            for (Node* s : spots()) spray(centre(s), 2);
        else
            spray(centre(machine("pn_faguang")), moves);
        stepShot("washing");
        up(1.2);
    }
    void polishAndWash() {
        polishPass(51);
        stepShot("first-polish");
        washPass(0, true);
        game->step(0.6);
        stepShot("first-wash");
        polishPass(51);
        stepShot("second-polish");
        washPass(51, false);
        stepShot("glow");
    }
    void setBase(int b) {
        game->step(0.4);
        stepShot("base-panel");
        tap(base(QuibData::getInstance()->getBaoShiXingZhuang(), b), 0.6);
        stepShot("base-" + std::to_string(b));
        tap(part("xuanze_duihao"), 1.3);
        stepShot("base-in-slot");
    }
    void setGem(int gem) {
        game->step(1.0);
        dragOnto(machine("pn_faguang"), flag(gem), 1.3);
        stepShot("gem-set");
    }
    void makeGem(int t, int s, int b, int gem) {
        placeStone(t);
        landHammer();
        strike(3);
        clampVise();
        chooseShape(s);
        polishAndWash();
        setBase(b);
        setGem(gem);
    }

    // With a prefix set (the playthroughs), a picture after every step.
    void stepShot(const std::string& name) {
        if (shotPrefix.empty()) return;
        EXPECT_TRUE(game->shot(testsupport::shotName(shotPrefix, ++shotCount, name)));
    }

    DaMoZhuanShiView* view = nullptr;
    Vec2 finger;
    std::string shotPrefix;
    int shotCount = 0;
};

}  // namespace gemtest
