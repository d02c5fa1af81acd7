// The effect layer on the real game: where the arrow and the hands stand around a
// node drawn at accumulated scales, how they move, the home-screen stars, the
// particle files, and the drag guard that swallows touches only while a dragged
// sprite exists.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibDropView.h"
#include "framework/QuibEffectLayer.h"
#include "tests/framework/GameFixture.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

class DragView : public QuibDropView {
public:
    QUIB_CREATE_FUNC(DragView)
    DragView() = default;
};

class EffectLayerTest : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        layer = QuibEffectLayer::getInstance();
    }

    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

    // A 60 x 80 node drawn at scales (3, 0.75): its parent at (100, 200) scaled (2, 1.5),
    // itself at (50, 40) scaled (1.5, 0.5), so its anchor point is at (200, 260).
    Node* scaledNode() {
        Node* parent = Node::create();
        parent->setPosition(100, 200);
        parent->setScale(2, 1.5f);
        scene()->addChild(parent);
        Node* node = Node::create();
        node->setContentSize(Size(60, 80));
        node->setPosition(50, 40);
        node->setScale(1.5f, 0.5f);
        parent->addChild(node);
        return node;
    }

    std::vector<Node*> childrenNamed(const std::string& name) const {
        std::vector<Node*> found;
        for (Node* child : layer->getChildren())
            if (child->getName() == name) found.push_back(child);
        return found;
    }
    size_t stars() const {
        size_t n = 0;
        for (Node* child : layer->getChildren()) n += child->getPictureFile().find("xingxing.png") != std::string::npos;
        return n;
    }
    static void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }

    QuibEffectLayer* layer = nullptr;
};

// ---- the arrow -------------------------------------------------------------------

struct ArrowCase {
    int position;
    bool outside;
    Vec2 at;  // where it stands before it bobs
    float rotation;
    Vec2 anchor;
};

class ArrowPlacement : public EffectLayerTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowPlacement, StandsWhereTheTableSaysAroundTheDrawnBox) {
    const ArrowCase& c = GetParam();
    // Drawn box: half width 60 * 3 / 2 = 90, half height 80 * 0.75 / 2 = 30 around (200, 260).
    layer->addInstructHead(scaledNode(), HEADPOSITION(c.position), MOVE_LEFT, c.outside);
    Node* arrow = layer->getChildByName("instruct_head");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getLocalZOrder(), 101);
    EXPECT_FLOAT_EQ(arrow->getScaleX(), 0.5f);  // half the small scale, 1 on this window
    expectNear(arrow->getPosition(), c.at);
    EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation);
    expectNear(arrow->getAnchorPoint(), c.anchor);
}

// The arrow picture is 80 x 110, drawn at half size: the outside step is (20, 27.5).
INSTANTIATE_TEST_SUITE_P(
    EveryPosition, ArrowPlacement,
    ::testing::Values(ArrowCase{0, false, {110, 290}, -40, {0.5f, 0.5f}},
                      ArrowCase{0, true, {90, 317.5f}, -40, {0.5f, 0.5f}},
                      ArrowCase{2, false, {110, 230}, -140, {0.5f, 0.5f}},
                      ArrowCase{2, true, {110, 230}, -140, {0.5f, 0.5f}},  // only the top-left moves out
                      ArrowCase{3, false, {290, 290}, 40, {0.5f, 0.5f}},
                      ArrowCase{5, false, {290, 230}, 140, {0.5f, 0.5f}},
                      ArrowCase{6, false, {200, 260}, 0, {0.5f, 0.5f}},
                      ArrowCase{7, false, {200, 290}, 0, {0.5f, 0.0f}},  // standing on the node
                      ArrowCase{8, false, {200, 230}, 180, {0.5f, 0.5f}},
                      // Not placed: the layer's origin, the window's bottom-left corner.
                      ArrowCase{1, false, {0, 0}, 0, {0.5f, 0.5f}}, ArrowCase{4, true, {0, 0}, 0, {0.5f, 0.5f}},
                      ArrowCase{9, false, {0, 0}, 0, {0.5f, 0.5f}}, ArrowCase{-1, false, {0, 0}, 0, {0.5f, 0.5f}}));

struct BobCase {
    int move;
    Vec2 offset;
};

class ArrowBob : public EffectLayerTest, public ::testing::WithParamInterface<BobCase> {};

TEST_P(ArrowBob, JumpsByTheOffsetAndSinksBackInOneSecond) {
    const BobCase& c = GetParam();
    Node* node = scaledNode();
    layer->addInstructHead(node, HEAD_CENTER, HEADMOVE(c.move), false);
    Node* arrow = layer->getChildByName("instruct_head");
    ASSERT_NE(arrow, nullptr);
    const Vec2 home(200, 260);
    game->stepFrames(30);
    expectNear(arrow->getPosition(), Vec2(home.x + c.offset.x / 2, home.y + c.offset.y / 2), 0.6f);
    game->stepFrames(45);  // home at 1 s, at once out again and a quarter of the way back
    expectNear(arrow->getPosition(), Vec2(home.x + c.offset.x * 0.75f, home.y + c.offset.y * 0.75f), 0.6f);
    game->stepFrames(44);
    expectNear(arrow->getPosition(), home, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(EveryMove, ArrowBob,
                         ::testing::Values(BobCase{0, {0, -30}}, BobCase{1, {0, 30}}, BobCase{2, {0, 0}},
                                           BobCase{3, {0, 0}}, BobCase{4, {30, -30}}, BobCase{5, {30, 30}},
                                           BobCase{6, {-30, -30}}, BobCase{7, {-30, 30}}, BobCase{8, {0, 0}},
                                           BobCase{-3, {0, 0}}));

TEST_F(EffectLayerTest, ASecondArrowReplacesTheFirstAndRemovalStopsIt) {
    Node* node = scaledNode();
    layer->addInstructHead(node, HEAD_TOP, MOVE_UP, false);
    layer->addInstructHead(node, HEAD_BOTTOM, MOVE_UP, false);
    ASSERT_EQ(childrenNamed("instruct_head").size(), 1u);
    EXPECT_FLOAT_EQ(childrenNamed("instruct_head")[0]->getRotation(), 180);
    layer->removeInstructHead();
    EXPECT_TRUE(childrenNamed("instruct_head").empty());
    layer->removeInstructHead();  // nothing left: nothing happens
    layer->addInstructHead(nullptr, HEAD_TOP, MOVE_UP, false);
    EXPECT_TRUE(childrenNamed("instruct_head").empty());
}

// ---- the hands --------------------------------------------------------------------

TEST_F(EffectLayerTest, TheTappingHandSitsOnTheRightEdgeTheCentreOrTheAnchorPoint) {
    // A 60 x 80 sprite box at accumulated scales (3, 0.75), anchored at (0.25, 0.5).
    Node* node = scaledNode();
    node->setAnchorPoint(Vec2(0.25f, 0.5f));
    struct Case {
        HEADPOSITION position;
        Vec2 at;
    };
    const Case cases[] = {
        {HEAD_RIGHT, {200 + 45 * 3, 260}},             // (W - W ax) sx to the right
        {HEAD_CENTER, {200 + 15 * 3, 260 + 0}},        // (W/2 - W ax) sx, (H/2 - H ay) sy
        {HEAD_TOP, {200, 260}},                        // anything else: the anchor point
        {HEAD_TOPLEFT, {200, 260}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        layer->addClickHead(node, c.position);
        ASSERT_EQ(childrenNamed("click_head").size(), 1u);
        Node* hand = childrenNamed("click_head")[0];
        expectNear(hand->getPosition(), c.at);
        expectNear(hand->getAnchorPoint(), Vec2(0.25f, 0.7f));
        EXPECT_EQ(hand->getLocalZOrder(), 101);
    }
}

TEST_F(EffectLayerTest, TheTappingHandTapsUntilRemoved) {
    Node* node = scaledNode();
    layer->addClickHead(node, HEAD_CENTER);
    Node* hand = layer->getChildByName("click_head");
    ASSERT_NE(hand, nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        game->step(0.3);
        seen.push_back(hand->getPictureFile());
    }
    // 0.3 s each picture, over and over.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
    EXPECT_NE(seen[0].find("tishi"), std::string::npos);
    layer->removeClickHead();
    EXPECT_EQ(layer->getChildByName("click_head"), nullptr);
}

TEST_F(EffectLayerTest, SwingingHandsPileUpAndGoOneAtATime) {
    Node* node = scaledNode();
    layer->addCricleHead(node);
    layer->addCricleHead(node);
    ASSERT_EQ(childrenNamed("circle_head").size(), 2u);
    Node* hand = childrenNamed("circle_head")[0];
    expectNear(hand->getPosition(), Vec2(250, 260));
    EXPECT_EQ(hand->getLocalZOrder(), 0);
    // An arc over the node to the left, then one under it back to the right.
    game->stepFrames(15);
    expectNear(hand->getPosition(), Vec2(200, 310), 1.0f);
    game->stepFrames(15);
    expectNear(hand->getPosition(), Vec2(150, 260), 1.0f);
    game->stepFrames(15);
    expectNear(hand->getPosition(), Vec2(200, 210), 1.0f);
    game->stepFrames(15);
    expectNear(hand->getPosition(), Vec2(250, 260), 1.0f);

    layer->removeCricleHead();
    EXPECT_EQ(childrenNamed("circle_head").size(), 1u);
    layer->removeCricleHead();
    layer->removeCricleHead();
    EXPECT_TRUE(childrenNamed("circle_head").empty());
}

TEST_F(EffectLayerTest, TheMovingHandSlidesFromToAndStartsAgain) {
    layer->addMoveHead(Vec2(100, 100), Vec2(400, 100));
    layer->addMoveHead(Vec2(100, 200), Vec2(400, 500));  // replaces the first
    ASSERT_EQ(childrenNamed("move_head").size(), 1u);
    Node* hand = childrenNamed("move_head")[0];
    EXPECT_EQ(hand->getLocalZOrder(), 101);
    expectNear(hand->getAnchorPoint(), Vec2(0.2f, 1.0f));
    game->stepFrames(30);
    expectNear(hand->getPosition(), Vec2(250, 350), 0.5f);
    game->stepFrames(31);  // arrived, snapped back in 0.01 s and off again
    expectNear(hand->getPosition(), Vec2(100, 200), 6.0f);
    layer->removeMoveHead();
    EXPECT_TRUE(childrenNamed("move_head").empty());
}

TEST_F(EffectLayerTest, TheMovingHandFollowsNodesWorldPositions) {
    Node* from = scaledNode();  // anchor point at (200, 260)
    Node* to = Node::create();
    to->setPosition(500, 700);
    scene()->addChild(to);

    layer->addMoveHead(from, to);
    game->stepFrames(60);
    expectNear(layer->getChildByName("move_head")->getPosition(), Vec2(500, 700), 0.5f);

    layer->addMoveHead(from, Vec2(300, 300));
    expectNear(layer->getChildByName("move_head")->getPosition(), Vec2(200, 260));

    // A third of the window's width to the right.
    layer->addMoveHead(from);
    game->stepFrames(60);
    expectNear(layer->getChildByName("move_head")->getPosition(), Vec2(200 + 768 / 3.0f, 260), 0.5f);
}

// ---- stars ------------------------------------------------------------------------

TEST_F(EffectLayerTest, StarsTwinkleEveryTickWhileTheFlagIsOnAndFadeOutAfter) {
    layer->setIsScreenStar(true);
    game->step(0.05);
    EXPECT_EQ(stars(), 5u);  // the first tick comes without delay
    game->step(1.0);
    // Five every 0.1 s, each living 1.1 s.
    EXPECT_GE(stars(), 50u);
    EXPECT_LE(stars(), 60u);
    for (Node* child : layer->getChildren()) {
        if (child->getPictureFile().find("xingxing.png") == std::string::npos) continue;
        EXPECT_GE(child->getPositionX(), 0);
        EXPECT_LT(child->getPositionX(), 768);
        EXPECT_GE(child->getPositionY(), 0);
        EXPECT_LT(child->getPositionY(), 1024);
        EXPECT_LE(child->getScaleX(), 0.9f + 1e-4f);  // at most 0.9 of the big scale (1 here)
    }
    layer->setIsScreenStar(false);
    const size_t before = stars();
    game->step(0.1);
    EXPECT_LT(stars(), before);
    game->step(1.2);
    EXPECT_EQ(stars(), 0u);
}

TEST_F(EffectLayerTest, NoStarsOnAWindowUnderAPixel) {
    engine::Director* director = engine::Director::getInstance();
    for (Size size : {Size(0.5f, 1024), Size(768, 0), Size(0, 0)}) {
        director->setWinSize(size);
        layer->addScreenStar();
        EXPECT_EQ(stars(), 0u);
    }
    director->setWinSize(Size(1, 1));
    layer->addScreenStar();
    EXPECT_EQ(stars(), 5u);
    for (Node* child : layer->getChildren())
        if (child->getPictureFile().find("xingxing.png") != std::string::npos) expectNear(child->getPosition(), {0, 0});
    director->setWinSize(Size(768, 1024));
}

// ---- particles ---------------------------------------------------------------------

class ParticleFile : public EffectLayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ParticleFile, LoadsAndFinishesByItself) {
    auto* burst = dynamic_cast<engine::ParticleSystem*>(layer->addParticle(GetParam(), Vec2(300, 400)));
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isLoaded());
    EXPECT_GE(burst->getDuration(), 0) << "a burst must end";
    game->step(0.1);
    EXPECT_GT(burst->getParticleCount(), 0u);
    game->step(3.0);
    for (Node* child : layer->getChildren()) EXPECT_NE(child, static_cast<Node*>(burst)) << "still on the layer";
}

INSTANTIATE_TEST_SUITE_P(EveryFile, ParticleFile,
                         ::testing::Values("xiaoxing.plist", "wancheng1.plist", "wancheng2.plist", "wancheng3.plist",
                                           "wancheng4.plist", "sanhua1.plist", "sanhua2.plist", "sanhua3.plist"));

TEST_F(EffectLayerTest, AParticleStandsAtTheNodesWorldPositionAtTheSmallScale) {
    Node* node = scaledNode();
    Node* burst = layer->addParticle("wancheng1.plist", node);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getParent(), layer);
    EXPECT_EQ(burst->getLocalZOrder(), 0);
    expectNear(burst->getPosition(), Vec2(200, 260));
    EXPECT_FLOAT_EQ(burst->getScaleX(), 1.0f);
    EXPECT_EQ(layer->addParticle("wancheng1.plist", static_cast<Node*>(nullptr)), nullptr);
    // A file that is not there gives a system that draws nothing; nothing breaks.
    Node* missing = layer->addParticle("no_such.plist", Vec2(1, 1));
    ASSERT_NE(missing, nullptr);
    game->step(0.5);
}

class TallWindow : public fwtest::GameTest {};

TEST_F(TallWindow, ParticlesAndHeadsFollowTheSmallScale) {
    testsupport::GameHarness::Options tall;
    tall.width = 1080;
    tall.height = 1920;
    boot(tall);
    QuibEffectLayer* layer = QuibEffectLayer::getInstance();
    const float s = 1080.0f / 768;  // min(1080 / 768, 1920 / 1024)
    Node* node = Node::create();
    node->setPosition(300, 400);
    engine::Director::getInstance()->getRunningScene()->addChild(node);
    EXPECT_FLOAT_EQ(layer->addParticle("xiaoxing.plist", node)->getScaleX(), s);
    layer->addInstructHead(node, HEAD_TOP, MOVE_UP, false);
    EXPECT_FLOAT_EQ(layer->getChildByName("instruct_head")->getScaleX(), s * 0.5f);
    layer->addClickHead(node, HEAD_CENTER);
    EXPECT_FLOAT_EQ(layer->getChildByName("click_head")->getScaleX(), s);
    layer->addCricleHead(node);
    EXPECT_FLOAT_EQ(layer->getChildByName("circle_head")->getScaleX(), s);
    layer->addMoveHead(node);
    EXPECT_FLOAT_EQ(layer->getChildByName("move_head")->getScaleX(), s);
}

// ---- the drag guard -----------------------------------------------------------------

class DragGuard : public EffectLayerTest {
protected:
    // A screen-wide listener, the first of the scene graph's (a screen or popup's).
    void SetUp() override {
        EffectLayerTest::SetUp();
        below = Node::create();
        scene()->addChild(below, 1000);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++reachedBelow;
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // A drop view in the scene dragging a sprite of its own under a finger at `at`.
    DragView* startDrag(Vec2 at) {
        DragView* view = DragView::create();
        scene()->addChild(view);
        engine::Sprite* tool = engine::Sprite::create("xingxing.png");
        view->addChild(tool);
        view->setDropNode(tool);
        engine::Touch touch(1, at);
        view->onDropBegin(&touch, "", false, false);
        EXPECT_EQ(view->getDropingView()->getParent(), layer);
        return view;
    }
    void tap(int finger, Vec2 p) {
        dispatcher()->touchBegan(finger, p);
        dispatcher()->touchEnded(finger, p);
    }
    Node* below = nullptr;
    int reachedBelow = 0;
};

TEST_F(DragGuard, ClaimsNothingWithoutADraggedSprite) {
    tap(1, Vec2(300, 300));
    EXPECT_EQ(reachedBelow, 1);
    // Another child of any name does not count.
    layer->addChild(engine::Sprite::create("xingxing.png"));
    tap(1, Vec2(300, 300));
    EXPECT_EQ(reachedBelow, 2);
}

TEST_F(DragGuard, SwallowsASecondFingerWhileTheDragSpriteExistsButNotTheAdPopups) {
    int reachedAd = 0;
    auto* ad = engine::EventListenerTouchOneByOne::create();
    ad->setSwallowTouches(false);
    ad->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++reachedAd;
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(ad, -1003);
    // And an ordinary popup, which comes after the guard.
    int reachedPopup = 0;
    auto* popup = engine::EventListenerTouchOneByOne::create();
    popup->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++reachedPopup;
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(popup, -2);

    DragView* drag = startDrag(Vec2(100, 100));
    dispatcher()->touchBegan(1, Vec2(100, 100));  // the dragging finger
    tap(2, Vec2(600, 900));                        // a second one, anywhere
    EXPECT_EQ(reachedAd, 2);
    EXPECT_EQ(reachedPopup, 0);
    EXPECT_EQ(reachedBelow, 0);

    drag->getDropingView()->removeFromParent();
    dispatcher()->touchEnded(1, Vec2(100, 100));
    tap(2, Vec2(600, 900));
    EXPECT_EQ(reachedPopup, 1);
    dispatcher()->removeEventListener(ad);
    dispatcher()->removeEventListener(popup);
}

TEST_F(DragGuard, LeavesWithTheLayer) {
    startDrag(Vec2(300, 300));
    layer->removeFromParentAndCleanup(false);
    tap(1, Vec2(300, 300));
    EXPECT_EQ(reachedBelow, 1);
    scene()->addChild(layer);  // back in: the guard again, once
    tap(1, Vec2(300, 300));
    EXPECT_EQ(reachedBelow, 1);
}

// Only a drag that its view still drags counts: a "drop_view" left behind by a view
// that has gone, or put there by anyone else, never makes the game deaf.
TEST_F(DragGuard, ADraggedPictureWithoutALiveOwnerClaimsNothing) {
    layer->addChild(engine::Sprite::create("xingxing.png"), 0, "drop_view");
    tap(1, Vec2(300, 300));
    EXPECT_EQ(reachedBelow, 1);

    DragView* drag = startDrag(Vec2(300, 300));
    tap(1, Vec2(300, 300));
    EXPECT_EQ(reachedBelow, 1);  // live: swallowed
    engine::RefPtr<engine::Sprite> dragged(drag->getDropingView());
    drag->removeFromParent();  // the owner goes and takes its picture with it
    EXPECT_EQ(dragged->getParent(), nullptr);
    layer->addChild(dragged.get(), 0, "drop_view");  // even put back by hand
    tap(1, Vec2(300, 300));
    EXPECT_EQ(reachedBelow, 2);
}

}  // namespace
