/*
 * Checks the node tree: the order and lookup of children, entering and leaving a running scene,
 * schedules, transforms, bounding boxes and hit tests. The tests build small trees by hand and
 * hang them under the fixture's scene where running state or ticks matter; frame() then moves the
 * schedules on. A parent keeps its children alive, so a test that needs a node while it has no
 * parent holds a reference of its own. Coordinates have y pointing up, and positive rotations turn
 * clockwise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

// Records lifecycle calls into a shared log.
struct Logged : Node {
    // Not owned, and used without a null check: create() sets it before the node can enter a
    // scene, and the vector must live until the node's last callback.
    std::vector<std::string>* log = nullptr;
    static Logged* create(std::vector<std::string>* log, const std::string& name) {
        Logged* n = createObject<Logged>();
        n->log = log;
        n->setName(name);
        return n;
    }
    // Each override writes its line before calling the base method, which passes the call on to
    // the children. A parent's line therefore comes before its child's, and without the base call
    // the children would log nothing.
    void onEnter() override {
        log->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        log->push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override {
        log->push_back("cleanup " + getName());
        Node::cleanup();
    }
};

class NodeTest : public testsupport::SceneTest {};

// The names in the order the parent keeps its children, which is draw order, so a test can compare
// the whole order at once.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

// The default tag of -1 is the one a new node has anyway.
Node* named(const std::string& name, int tag = -1) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    return n;
}

// The z values sort to b (-1), d (0), then a and c, which tie at 1 and stay in order of arrival.
// Calling reorderChild on a with its old z still moves it behind c.
TEST_F(NodeTest, ChildrenOrderByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    // Reordering counts as a new arrival among equal z.
    parent->reorderChild(parent->getChildByName("a"), 1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST_F(NodeTest, NamesAndTagsFindFirstMatchInDrawOrder) {
    Node* parent = Node::create();
    Node* first = named("x", 3);
    Node* second = named("x", 3);
    // Added first but with the higher z, so a lookup that went by arrival would return the wrong
    // node.
    parent->addChild(second, 2);
    parent->addChild(first, 1);
    EXPECT_EQ(parent->getChildByName("x"), first);
    EXPECT_EQ(parent->getChildByTag(3), first);
    EXPECT_EQ(Node::create()->getTag(), -1);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
}

// A path steps down by name, each step the first match in draw order, so a
// later sibling of the same name is never reached.
TEST_F(NodeTest, APathStepsDownByNameTakingTheFirstMatchAtEachStep) {
    Node* root = Node::create();
    Node* shelfAbove = named("shelf");
    Node* shelf = named("shelf");
    // The shelf with z 5 arrives first, yet the one with z 1 comes before it in draw order and is
    // the one each path goes through.
    root->addChild(shelfAbove, 5);
    root->addChild(shelf, 1);
    Node* gem = named("gem");
    shelf->addChild(gem);
    // A second gem under the other shelf, so that a walk down the wrong branch returns a different
    // pointer instead of passing by chance.
    shelfAbove->addChild(named("gem"));
    Node* unnamed = Node::create();
    gem->addChild(unnamed);
    Node* spark = named("spark");
    gem->addChild(spark);
    struct Case {
        const char* path;
        Node* found;
    };
    const Case cases[] = {
        {"shelf", shelf},
        {"shelf/gem", gem},
        {"shelf/gem/spark", spark},
        {"shelf/gem/", unnamed},  // an empty step is the unnamed child
        {"shelf/gem/spark/more", nullptr},
        {"shelf/none/spark", nullptr},
        {"gem", nullptr},  // only children, not any descendant
        {"", nullptr},
    };
    // The path is printed in quotes so that a failure on the empty path can still be read.
    for (const Case& c : cases) EXPECT_EQ(root->getChildByPath(c.path), c.found) << '"' << c.path << '"';
}

TEST_F(NodeTest, AddingANodeWithAParentDetachesItFirst) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // There is no removal first: addChild itself takes the child out of a's list, else the child
    // would be listed under two parents.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), b);
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(b->getChildrenCount(), 1u);
}

TEST_F(NodeTest, LifecycleFollowsTheRunningScene) {
    std::vector<std::string> log;
    Logged* parent = Logged::create(&log, "p");
    // Joining a parent that is not running logs nothing, so the first lines come from adding the
    // parent to the scene.
    parent->addChild(Logged::create(&log, "c"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c"}));
    log.clear();
    parent->removeFromParent();
    // The whole subtree exits before any of it is cleaned up; the two passes are not mixed node by
    // node.
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c", "cleanup p", "cleanup c"}));
}

TEST_F(NodeTest, ReparentingWithoutCleanupKeepsSchedules) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    // An interval of 0 ticks on every frame, so the count equals the frames in which the schedule
    // was alive and the node running.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    // Removal drops the old parent's reference. Without this one the node could be destroyed
    // before it reaches its new parent.
    RefPtr<Node> keep(node);
    // Passing false leaves out the cleanup, which is what would drop the schedule.
    node->removeFromParentAndCleanup(false);
    Node* other = Node::create();
    scene->addChild(other);
    other->addChild(node);
    frame();
    // One tick for one frame: the schedule survived the move and was not registered twice.
    EXPECT_EQ(ticks, 1);
    // The plain form does clean up, so the next frame adds no tick and the key is no longer known.
    node->removeFromParent();
    frame();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeTest, TransformComposesPositionRotationScaleAnchor) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    // The anchor of a 100 x 50 node at one half each way is local (50, 25), and that is the point
    // that lands on the position.
    EXPECT_EQ(node->convertToWorldSpace({50, 25}), Vec2(200, 300));
    node->setRotation(90);  // clockwise on screen: local +x points down
    // This point lies 50 to the right of the anchor. The quarter turn makes that 50 downwards, so
    // it goes from (200, 300) to (200, 250).
    Vec2 p = node->convertToWorldSpace({100, 25});
    EXPECT_NEAR(p.x, 200, 1e-3);
    EXPECT_NEAR(p.y, 250, 1e-3);
    Vec2 back = node->convertToNodeSpace(p);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 25, 1e-3);
}

TEST_F(NodeTest, WorldTransformIncludesAncestorsAndSkew) {
    Node* parent = Node::create();
    parent->setScale(2, 1);
    parent->setPosition(10, 10);
    Node* child = Node::create();
    child->setRotation(45);
    parent->addChild(child);
    // A rotated child of a non-uniformly scaled parent is skewed: (1,0) and (0,1)
    // no longer map to perpendicular vectors.
    AffineTransform t = child->getNodeToWorldTransform();
    Vec2 ex = t.applyVector({1, 0}), ey = t.applyVector({0, 1});
    // The dot product is zero only for perpendicular vectors. Here ex is about (1.41, -0.71) and
    // ey about (1.41, 0.71), which gives 2 - 0.5 = 1.5.
    EXPECT_GT(std::abs(ex.x * ey.x + ex.y * ey.y), 0.1f);
    Vec2 w = child->convertToWorldSpace({0, 0});
    EXPECT_EQ(w, Vec2(10, 10));
    // The scales set along the chain multiplied, 2 x 1. It is not measured from the skewed matrix,
    // where ex has a length of about 1.58.
    EXPECT_NEAR(child->getAccumulatedScaleX(), 2, 1e-6);
}

TEST_F(NodeTest, BoundingBoxAndHitTests) {
    Node* node = Node::create();
    node->setContentSize({10, 20});
    node->setPosition(5, 5);
    EXPECT_EQ(node->getBoundingBox(), Rect(5, 5, 10, 20));
    scene->addChild(node);
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The box runs from 5 to 15 and from 5 to 25. Points on either edge count as inside, and a
    // hundredth beyond is outside.
    for (const Case& c : {Case{{5, 5}, true}, Case{{15, 25}, true}, Case{{10, 10}, true}, Case{{15.01f, 10}, false},
                          Case{{4.99f, 10}, false}}) {
        EXPECT_EQ(node->hitTestWorld(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    // Boxes that only touch intersect.
    EXPECT_TRUE(Rect(0, 0, 5, 5).intersectsRect(Rect(5, 5, 1, 1)));
    EXPECT_FALSE(Rect(0, 0, 5, 5).intersectsRect(Rect(5.1f, 0, 1, 1)));
}

TEST_F(NodeTest, ZeroScaleOrZeroAreaIsNeverHit) {
    Node* parent = Node::create();
    Node* node = Node::create();
    node->setContentSize({10, 10});
    parent->addChild(node);
    scene->addChild(parent);
    EXPECT_TRUE(node->hitTestWorld({5, 5}));
    parent->setScale(0);
    // At scale 0 the whole node collapses onto this very point, and the transform has no inverse
    // to bring the point back into node space.
    EXPECT_FALSE(node->hitTestWorld({0, 0}));
    // Back to a usable scale, so that the next refusal can come from the zero width alone.
    parent->setScale(1);
    node->setContentSize({0, 10});
    // The point lies on the edge, which would count as inside for a box with an area.
    EXPECT_FALSE(node->hitTestWorld({0, 5}));
}

TEST_F(NodeTest, VisibleInTreeNeedsEveryAncestor) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    EXPECT_FALSE(child->isVisibleInTree());
    // isVisible reports the node's own flag, which hiding the parent leaves alone.
    EXPECT_TRUE(child->isVisible());
}

TEST_F(NodeTest, OpacityAndColourAreTheNodesOwn) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(1);
    parent->setColor(Color3B::GRAY);
    // The parent's values are not written into the child, so a getter never shows an inherited
    // opacity or colour.
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
    EXPECT_EQ(parent->getOpacity(), 1);
}

TEST_F(NodeTest, RemovingAChildDuringItsOwnScheduleIsSafe) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule(
        [&, node](float) {
            ++ticks;
            // This cleans up the node's schedules while one of them is being run, and drops the
            // parent's reference. The callback therefore counts first and touches nothing of the
            // node afterwards.
            node->removeFromParent();
        },
        0, "self");
    frame();
    frame();
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, AddingAnAncestorAsChildIsRefused) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Accepting this would close a loop in which each node is the other's ancestor, and a walk up
    // the parents would not end. The refusal leaves both nodes as they were.
    child->addChild(parent);
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(child->getChildrenCount(), 0u);
}

TEST_F(NodeTest, BoundingBoxIsTheAxisAlignedBoxOfTheTransformedRectangle) {
    struct Case {
        const char* what;
        float rotation, sx, sy;
        Vec2 anchor;
        Rect box;
    };
    // A 40 x 20 node at (100, 200).
    const Case cases[] = {
        {"plain", 0, 1, 1, {0, 0}, {100, 200, 40, 20}},
        {"centred", 0, 1, 1, {0.5f, 0.5f}, {80, 190, 40, 20}},
        {"quarter turn", 90, 1, 1, {0, 0}, {100, 160, 20, 40}},
        {"eighth turn", 45, 1, 1, {0.5f, 0.5f}, {100 - 21.2132f, 200 - 21.2132f, 42.4264f, 42.4264f}},
        {"mirrored x", 0, -1, 1, {0, 0}, {60, 200, 40, 20}},
        {"mirrored both, scaled", 0, -2, -0.5f, {0.5f, 0.5f}, {60, 195, 80, 10}},
        {"zero scale", 0, 0, 1, {0.5f, 0.5f}, {100, 190, 0, 20}},
    };
    // In the quarter turn the 40 side points down from (100, 200) and the 20 side points right,
    // hence (100, 160, 20, 40). In the eighth turn half the box is (20 + 10) x 0.7071 = 21.2132
    // each way. Mirroring moves the origin, 100 - 40 = 60, and the width stays positive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize({40, 20});
        n->setPosition(100, 200);
        n->setAnchorPoint(c.anchor);
        n->setRotation(c.rotation);
        n->setScale(c.sx, c.sy);
        const Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.origin.x, c.box.origin.x, 1e-3);
        EXPECT_NEAR(b.origin.y, c.box.origin.y, 1e-3);
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3);
    }
}

TEST_F(NodeTest, WorldAndNodeSpacesConvertBothWaysInOrOutOfTheScene) {
    // parent: scaled 2 x 0.5 and turned; child: turned, mirrored, anchored; the
    // world transform is skewed, and conversions must invert it exactly.
    auto build = [](Node* holder) {
        Node* parent = Node::create();
        parent->setPosition(300, 400);
        parent->setScale(2, 0.5f);
        parent->setRotation(30);
        holder->addChild(parent);
        Node* child = Node::create();
        child->setContentSize({50, 30});
        child->setAnchorPoint({0.5f, 0.25f});
        child->setPosition(-20, 15);
        child->setRotation(-70);
        child->setScale(-1.5f, 1);
        parent->addChild(child);
        return child;
    };
    // The same tree is built twice, under the running scene and under a loose node, because
    // conversions must not depend on the node having entered a scene.
    Node* inScene = build(scene);
    Node* detached = Node::create();
    // Nothing else holds this root, and it keeps the whole second tree alive. The release at the
    // end of the test pairs with this call.
    detached->retain();
    Node* offScene = build(detached);
    ASSERT_TRUE(inScene->isRunning());
    ASSERT_FALSE(offScene->isRunning());

    for (Node* n : {inScene, offScene}) {
        SCOPED_TRACE(n->isRunning() ? "in the scene" : "off the scene");
        // Two opposite corners, a point below the rectangle and the anchor itself: conversion is
        // not limited to points inside the node.
        for (Vec2 local : {Vec2(0, 0), Vec2(50, 30), Vec2(12.5f, -7), Vec2(25, 7.5f)}) {
            const Vec2 world = n->convertToWorldSpace(local);
            const Vec2 back = n->convertToNodeSpace(world);
            EXPECT_NEAR(back.x, local.x, 1e-3);
            EXPECT_NEAR(back.y, local.y, 1e-3);
            // The anchor-relative forms differ by exactly the anchor offset.
            const Vec2 ar = n->convertToNodeSpaceAR(world);
            // The anchor offset is 0.5 x 50 = 25 across and 0.25 x 30 = 7.5 up, in the node's own
            // units before any scale.
            EXPECT_NEAR(ar.x, local.x - 25, 1e-3);
            EXPECT_NEAR(ar.y, local.y - 7.5f, 1e-3);
            const Vec2 worldAR = n->convertToWorldSpaceAR(ar);
            EXPECT_NEAR(worldAR.x, world.x, 1e-3);
            EXPECT_NEAR(worldAR.y, world.y, 1e-3);
        }
        // The anchor point sits at the child's position in its parent's space.
        const Vec2 anchorWorld = n->convertToWorldSpace({25, 7.5f});
        // The position is given in the parent's space, so it is the parent that converts it.
        // Converting it through the node would apply the node's own transform as well.
        const Vec2 positionWorld = n->getParent()->convertToWorldSpace(n->getPosition());
        EXPECT_NEAR(anchorWorld.x, positionWorld.x, 1e-3);
        EXPECT_NEAR(anchorWorld.y, positionWorld.y, 1e-3);
        EXPECT_NEAR(n->getWorldPosition().x, anchorWorld.x, 1e-3);
        EXPECT_NEAR(n->getWorldPosition().y, anchorWorld.y, 1e-3);
        // Hit tests go through the same inverse: inside near a corner, outside beyond it.
        EXPECT_TRUE(n->hitTestWorld(n->convertToWorldSpace({1, 1})));
        // One unit beyond the left edge, and below one unit beyond the right. Both are chosen in
        // node space, so the mirroring does not swap them.
        EXPECT_FALSE(n->hitTestWorld(n->convertToWorldSpace({-1, 1})));
        EXPECT_FALSE(n->hitTestWorld(n->convertToWorldSpace({51, 29})));
    }
    // The detached copy has the same world geometry, measured from its own root.
    const Rect a = inScene->getWorldBoundingBox(), b = offScene->getWorldBoundingBox();
    // The boxes can agree only because the scene, like the loose root, adds no offset or scale of
    // its own.
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-3);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
    detached->release();
}

TEST_F(NodeTest, DefaultAnchorsAndSettableContentSize) {
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Layer::create()->getAnchorPoint(), Vec2(0, 0));
    // A new layer covers the window without being told to, unlike a plain node, whose size the
    // tests here set themselves.
    EXPECT_EQ(Layer::create()->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_EQ(Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Layer* layer = Layer::create();
    layer->setContentSize({10, 20});
    EXPECT_EQ(layer->getContentSize(), Size(10, 20));
    // The size set by hand replaces the window's size in the bounding box too.
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 10, 20));
}

}  // namespace
