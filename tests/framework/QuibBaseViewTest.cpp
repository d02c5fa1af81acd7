/*
 * Checks the view base class on a bare scene, without booting the game. Tests create a view, put
 * it in the running scene, then send touches through the event dispatcher or run frames of the
 * main loop, and read back the view's log, the recorded audio calls or the state of the nodes.
 * Time passes in fixed steps of 1/60 s, so results can be named by frame. The director, audio,
 * sound settings, game data and effect layer are process-wide, and the fixture puts them back
 * after each test so that one test does not leak into the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/QuibBaseView.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibSoundManager.h"
#include "framework/StepOpacity.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// A view that logs its handlers and claims touches when told to.
class ProbeView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(ProbeView)

    void onRun() override { ran = true; }
    bool onTouchBegan(Touch*, Event*) override {
        log.push_back("began");
        return claims;
    }
    void onTouchMoved(Touch*, Event*) override { log.push_back("moved"); }
    void onTouchEnded(Touch*, Event*) override { log.push_back("ended"); }

    bool ran = false;
    bool claims = true;
    std::vector<std::string> log;
};

// Overrides nothing: what every stage screen looks like to the dispatcher.
class PlainView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(PlainView)
};

class QuibBaseViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->setWinSize(Size(768, 1024));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        audio = std::make_shared<RecordingAudio>();
        AudioEngine::getInstance()->setBackend(audio);
    }
    void TearDown() override {
        // The scene goes first, then the services its nodes use. The effect layer is a singleton
        // that a test may have added to the scene, so it is destroyed after the director is reset.
        // The window size and the sound switch are set back because tests here change them.
        Director::getInstance()->reset();
        Director::getInstance()->setWinSize(Size(768, 1024));
        AudioEngine::getInstance()->end();
        QuibSoundManager::getInstance()->resetToDefaults();
        QuibData::getInstance()->resetToDefaults();
        QuibEffectLayer::destroyInstance();
    }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(kFrame);
    }
    void tap(Vec2 p = {10, 10}) {
        dispatcher()->touchBegan(1, p);
        dispatcher()->touchEnded(1, p);
    }
    // A node of the given box under `parent` (the scene when null).
    Node* box(float x, float y, float w, float h, Node* parent = nullptr) {
        // The position is the lower left corner: box(100, 100, 50, 50) covers (100, 100) to (150,
        // 150). The parent keeps the node alive; the returned pointer does not.
        Node* n = Node::create();
        n->setContentSize(Size(w, h));
        n->setPosition(x, y);
        (parent ? parent : static_cast<Node*>(scene))->addChild(n);
        return n;
    }

    Scene* scene = nullptr;
    std::shared_ptr<RecordingAudio> audio;
};

// --- creation and touches ------------------------------------------------------------

TEST_F(QuibBaseViewTest, CreateRunsOnRunAndHandsTheViewToThePool) {
    ProbeView* view = ProbeView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ran);
    EXPECT_TRUE(AutoreleasePool::instance().contains(view));
    EXPECT_EQ(view->getUINode(), nullptr);
    EXPECT_FALSE(view->getIsClose());
}

TEST_F(QuibBaseViewTest, AViewThatDoesNotClaimLetsTouchesThroughToTheViewBelow) {
    ProbeView* below = ProbeView::create();
    scene->addChild(below);
    scene->addChild(PlainView::create());  // drawn on top, asked first
    tap();
    // PlainView keeps the inherited onTouchBegan, which declines, so the same touch is offered to
    // the view below and its end goes there too.
    EXPECT_EQ(below->log, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(QuibBaseViewTest, AClaimingViewOnTopSwallowsTheTouch) {
    ProbeView* below = ProbeView::create();
    ProbeView* above = ProbeView::create();
    scene->addChild(below);
    scene->addChild(above);
    dispatcher()->touchBegan(1, {5, 5});
    dispatcher()->touchMoved(1, {6, 6});
    dispatcher()->touchEnded(1, {6, 6});
    // The whole touch belongs to the view that claimed it; the view below is not even offered the
    // start.
    EXPECT_EQ(above->log, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_TRUE(below->log.empty());
}

TEST_F(QuibBaseViewTest, ACancelledTouchReachesOnTouchEnded) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    dispatcher()->touchBegan(1, {5, 5});
    dispatcher()->touchCancelled(1, {5, 5});
    // A cancel arrives as an ordinary end, so a view that finishes a drag in onTouchEnded also
    // finishes it when the system takes the touch away.
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(QuibBaseViewTest, NoTouchesBeforeEnteringOrAfterLeaving) {
    RefPtr<ProbeView> view(ProbeView::create());
    tap();
    EXPECT_TRUE(view->log.empty());
    scene->addChild(view.get());
    view->removeFromParent();
    tap();
    EXPECT_TRUE(view->log.empty());
}

TEST_F(QuibBaseViewTest, EnteringAgainAfterARemovalWithoutCleanupListensOnce) {
    RefPtr<ProbeView> view(ProbeView::create());
    scene->addChild(view.get());
    // Without cleanup the view keeps its actions and timers while it is out, so it comes back with
    // state from its first stay. The tap must still give one began and one ended.
    view->removeFromParentAndCleanup(false);
    scene->addChild(view.get());
    tap();
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "ended"}));
}

// --- sound pacing ------------------------------------------------------------------------

// Calls onPlayEffect after every frame for `n` frames; returns the frames (1-based,
// counted from the view's entry) on which a sound started.
std::vector<int> paceEveryFrame(QuibBaseView* view, RecordingAudio& audio, int n) {
    std::vector<int> played;
    for (int f = 1; f <= n; ++f) {
        Director::getInstance()->mainLoop(kFrame);
        // Counted after the frame and just before the request, so the difference is due to
        // onPlayEffect() alone. The frame runs first to let the view's timer tick before it is
        // asked.
        const size_t before = audio.callsTo("playEffect").size();
        view->onPlayEffect("cuo.mp3");
        if (audio.callsTo("playEffect").size() > before) played.push_back(f);
    }
    return played;
}

TEST_F(QuibBaseViewTest, PacedSoundIsSilentForHalfASecondThenPlaysEveryHalfSecond) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    // 150 frames are 2.5 s. Requests on frames 1 to 29 are dropped without restarting the wait;
    // the one on frame 30 plays and starts the next wait, so the sounds come 30 frames apart.
    EXPECT_EQ(paceEveryFrame(view, *audio, 150), (std::vector<int>{30, 60, 90, 120, 150}));
    const auto calls = audio->callsTo("playEffect");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].file, "cuo.mp3");
    EXPECT_FALSE(calls[0].loop);
}

TEST_F(QuibBaseViewTest, PacingTickStopsWhileTheViewIsOffTheScene) {
    RefPtr<ProbeView> view(ProbeView::create());
    view->onPlayEffect("cuo.mp3");
    frames(60);  // not in the scene yet: no ticks
    scene->addChild(view.get());
    // The 60 frames outside the scene are a full second. Had they counted, the sound would start
    // on frame 1 instead of 30.
    EXPECT_EQ(paceEveryFrame(view.get(), *audio, 30), (std::vector<int>{30}));
}

TEST_F(QuibBaseViewTest, PacedSoundWithSoundOffPlaysNothingButStillWaits) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    frames(30);
    // The first wait is over by now, so the silence comes from the switch. The request still
    // starts a new wait, which is why the next one, with sound on again, is dropped too.
    QuibSoundManager::getInstance()->onStopSound();
    view->onPlayEffect("cuo.mp3");  // uses up the wait
    QuibSoundManager::getInstance()->onPlaySound();
    view->onPlayEffect("cuo.mp3");
    EXPECT_TRUE(audio->callsTo("playEffect").empty());
    EXPECT_EQ(paceEveryFrame(view, *audio, 30), (std::vector<int>{30}));
}

// --- hit tests ---------------------------------------------------------------------------

TEST_F(QuibBaseViewTest, PointHitTestGuards) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    struct Case {
        const char* what;
        void (*setup)(Node* node, Node* parent);
        bool hit;
    };
    // Visibility counts on the node and on its parents, opacity on the node alone. A pending node
    // can still be hit, while a gone one cannot.
    const Case cases[] = {
        {"plain", [](Node*, Node*) {}, true},
        {"pending still hits", [](Node* n, Node*) { n->setOpacity(kOpacityPending); }, true},
        {"gone never hits", [](Node* n, Node*) { n->setOpacity(kOpacityGone); }, false},
        {"hidden itself", [](Node* n, Node*) { n->setVisible(false); }, false},
        {"hidden parent", [](Node*, Node* p) { p->setVisible(false); }, false},
        {"transparent parent does not matter", [](Node*, Node* p) { p->setOpacity(kOpacityGone); }, true},
    };
    for (const Case& c : cases) {
        // A new three-level tree for each case, removed at the end, so one setup cannot affect the
        // next. The point (125, 125) is the middle of the node's box.
        Node* grand = box(0, 0, 0, 0);
        Node* parent = box(0, 0, 0, 0, grand);
        Node* node = box(100, 100, 50, 50, parent);
        c.setup(node, parent);
        EXPECT_EQ(view->getIsClickNode(node, {125, 125}), c.hit) << c.what;
        grand->removeFromParent();
    }
    EXPECT_FALSE(view->getIsClickNode(nullptr, {0, 0}));
}

// A squashed box shrinks to its position, where the edge rule alone would still
// hit it; a squashed parent maps every point onto its origin.
TEST_F(QuibBaseViewTest, ZeroScaleIsNeverHit) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    Node* node = box(100, 100, 50, 50);
    node->setScale(0);
    EXPECT_FALSE(view->getIsClickNode(node, {100, 100}));
    EXPECT_FALSE(view->getIsClickNodeRect(node, {100, 100}, 10));
    Node* parent = box(0, 0, 0, 0);
    Node* child = box(0, 0, 50, 50, parent);
    // One zero axis is enough to make the transform impossible to invert. (300, 300) is far
    // outside the child's 50 by 50 box, yet it would count as the origin, which is the box's
    // corner.
    parent->setScaleX(0);
    EXPECT_FALSE(view->getIsClickNode(child, {300, 300}));
    EXPECT_FALSE(view->getIsClickNodeRect(child, {300, 300}, 10));
    parent->setScaleX(1);
    // With the scale back the child is hit, so the misses above came from the scale and not from
    // the setup.
    EXPECT_TRUE(view->getIsClickNode(child, {20, 20}));
}

TEST_F(QuibBaseViewTest, HiddenGrandparentHidesTheNode) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    Node* grand = box(0, 0, 0, 0);
    Node* node = box(100, 100, 50, 50, box(0, 0, 0, 0, grand));
    grand->setVisible(false);
    EXPECT_FALSE(view->getIsClickNode(node, {125, 125}));
    EXPECT_FALSE(view->getIsClickNodeRect(node, {125, 125}, 40));
}

TEST_F(QuibBaseViewTest, PointHitsWhereTheNodeIsDrawnUnderAMovedAndScaledParent) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    Node* parent = box(200, 300, 0, 0);
    parent->setScale(2);
    // 200 + 2 * 10 = 220 and 300 + 2 * 10 = 320 give the lower left corner; the side doubles from
    // 20 to 40.
    Node* node = box(10, 10, 20, 20, parent);  // drawn over (220, 320) - (260, 360)
    EXPECT_TRUE(view->getIsClickNode(node, {255, 355}));
    EXPECT_TRUE(view->getIsClickNode(node, {220, 320}));  // corner: the edge counts
    EXPECT_TRUE(view->getIsClickNode(node, {260, 360}));
    EXPECT_FALSE(view->getIsClickNode(node, {25, 25}));   // where it would be unscaled
    EXPECT_FALSE(view->getIsClickNode(node, {261, 340}));
}

TEST_F(QuibBaseViewTest, AreaHitTest) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    Node* node = box(100, 100, 50, 50);  // (100, 100) - (150, 150)
    struct Case {
        Vec2 point;
        float size;
        bool hit;
    };
    // The area is a square with side `size` centred on the point, and touching edges count. Size
    // 20 at x 160 spans 150 to 170 and meets the box's edge at 150; at x 161 it starts at 151 and
    // misses.
    const Case cases[] = {
        {{125, 125}, 0, true},   // size 0 is the point test
        {{150, 150}, 0, true},   // on the corner
        {{151, 125}, 0, false},
        {{160, 125}, 20, true},  // square's left edge on the box's right edge: touching hits
        {{161, 125}, 20, false},
        {{125, 80}, 40, true},   // top edge at y 100
        {{125, 79}, 40, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->getIsClickNodeRect(node, c.point, c.size), c.hit)
            << c.point.x << "," << c.point.y << " size " << c.size;
    node->setOpacity(0);
    EXPECT_FALSE(view->getIsClickNodeRect(node, {125, 125}, 100));
}

// --- backdrop and tint ----------------------------------------------------------------------

TEST_F(QuibBaseViewTest, GreyBackdropCoversTheWindowOnAnyAspect) {
    const std::string savedRoot = FileUtils::getInstance()->getResourceRoot();
    FileUtils::getInstance()->setResourceRoot(VARNELLE_RESOURCES);
    for (Size win : {Size(768, 1024), Size(1080, 1920), Size(2000, 900)}) {
        Director::getInstance()->setWinSize(win);
        ProbeView* view = ProbeView::create();
        scene->addChild(view);
        view->addGrayLayer();
        ASSERT_EQ(view->getChildrenCount(), 1u);
        auto* gray = dynamic_cast<Sprite*>(view->getChildren()[0]);
        ASSERT_NE(gray, nullptr);
        EXPECT_EQ(gray->getPictureFile(), "common/hui.png");
        EXPECT_FALSE(gray->isPlaceholder());
        // The box must equal the window on all four sides, not just reach past it. One picture has
        // one aspect, so matching three different windows needs a separate scale for each axis.
        const Rect r = gray->getWorldBoundingBox();
        EXPECT_NEAR(r.getMinX(), 0, 0.01) << win.width;
        EXPECT_NEAR(r.getMinY(), 0, 0.01) << win.width;
        EXPECT_NEAR(r.getMaxX(), win.width, 0.01) << win.width;
        EXPECT_NEAR(r.getMaxY(), win.height, 0.01) << win.width;
        view->removeFromParent();
    }
    FileUtils::getInstance()->setResourceRoot(savedRoot);
}

TEST_F(QuibBaseViewTest, GreyToWhiteTintsTheNodeAndItsChildrenButNotGrandchildren) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    Node* node = box(0, 0, 10, 10);
    Node* child = box(0, 0, 10, 10, node);
    Node* grandchild = box(0, 0, 10, 10, child);
    const Color3B marked(10, 20, 30);
    grandchild->setColor(marked);
    view->changeGRAYNodeToWhite(node);
    EXPECT_EQ(node->getColor(), Color3B::GRAY);
    EXPECT_EQ(child->getColor(), Color3B::GRAY);
    EXPECT_EQ(grandchild->getColor(), marked);
    // 15 frames are half of the fade: the colour must lie strictly between grey and white, which
    // rules out a jump at the end. 30 frames in all, 0.5 s, finish it.
    frames(15);
    EXPECT_GT(node->getColor().r, Color3B::GRAY.r);
    EXPECT_LT(node->getColor().r, 255);
    frames(15);
    EXPECT_EQ(node->getColor(), Color3B::WHITE);
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
    EXPECT_EQ(grandchild->getColor(), marked);
    view->changeGRAYNodeToWhite(nullptr);
}

// --- hints ---------------------------------------------------------------------------------

TEST_F(QuibBaseViewTest, HintHelpersShareOneSpriteAndIgnoreNullNodes) {
    ProbeView* view = ProbeView::create();
    scene->addChild(view);
    view->MoveHint(nullptr, nullptr);
    view->JumpHint(nullptr);
    view->ClickHint(nullptr);
    EXPECT_EQ(view->getChildByName("head"), nullptr);

    Node* from = box(100, 100, 10, 10);
    Node* to = box(300, 500, 10, 10);
    to->setOpacity(0);
    view->MoveHint(from, to);  // a removed target gets no hint
    EXPECT_EQ(view->getChildByName("head"), nullptr);
    to->setOpacity(255);
    view->MoveHint(from, to);
    Node* head = view->getChildByName("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getPosition(), Vec2(100, 100));
    frames(30);
    EXPECT_FALSE(head->isVisible());  // arrived, hidden and put back
    EXPECT_EQ(head->getPosition(), Vec2(100, 100));
    // The sprite named "head" from the first hint is used again; a second sprite would make the
    // child count 2.
    view->MoveHint(from, to);
    EXPECT_EQ(view->getChildrenCount(), 1u);

    view->DeleHint();
    EXPECT_EQ(view->getChildByName("head"), nullptr);
    view->DeleHint();

    Node* tool = box(0, 0, 10, 10);
    // Hidden and nearly transparent at first, so the visible state and the opacity of 255 come
    // from ClickHint(). Its action runs on the tool itself, not on a separate sprite.
    tool->setVisible(false);
    tool->setOpacity(1);
    view->ClickHint(tool);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->getOpacity(), 255);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1u);

    // JumpHint() puts its sprite on the effect layer, not on the view, so that layer must be in
    // the scene for the hop to advance with the frames.
    scene->addChild(QuibEffectLayer::getInstance());
    view->JumpHint(Node::create());  // no parent: nothing
    EXPECT_EQ(QuibEffectLayer::getInstance()->getChildByName("head"), nullptr);
    // 50 + 5 = 55 and 60 + 5 = 65: the sprite stands at the target's place in the window, not at
    // its position inside the parent.
    Node* target = box(5, 5, 10, 10, box(50, 60, 0, 0));
    view->JumpHint(target);
    Node* arrow = QuibEffectLayer::getInstance()->getChildByName("head");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getPosition(), Vec2(55, 65));
    frames(15);
    EXPECT_GT(arrow->getPositionY(), 65);  // hopping in place
    // The same call that cleared the view's own hint also removes the one on the effect layer.
    view->DeleHint();
    EXPECT_EQ(QuibEffectLayer::getInstance()->getChildByName("head"), nullptr);
}

}  // namespace
