#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Records lifecycle calls into a shared log.
struct Logged : Node {
    std::vector<std::string>* log = nullptr;
    static Logged* create(std::vector<std::string>* log, const std::string& name) {
        Logged* n = createObject<Logged>();
        n->log = log;
        n->setName(name);
        return n;
    }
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

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    void frame() { Director::getInstance()->mainLoop(1.0f / 60); }
    Scene* scene = nullptr;
};

std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

Node* named(const std::string& name, int tag = -1) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    return n;
}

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
    parent->addChild(second, 2);
    parent->addChild(first, 1);
    EXPECT_EQ(parent->getChildByName("x"), first);
    EXPECT_EQ(parent->getChildByTag(3), first);
    EXPECT_EQ(Node::create()->getTag(), -1);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
}

TEST_F(NodeTest, AddingANodeWithAParentDetachesItFirst) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), b);
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(b->getChildrenCount(), 1u);
}

TEST_F(NodeTest, LifecycleFollowsTheRunningScene) {
    std::vector<std::string> log;
    Logged* parent = Logged::create(&log, "p");
    parent->addChild(Logged::create(&log, "c"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c"}));
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c", "cleanup p", "cleanup c"}));
}

TEST_F(NodeTest, ReparentingWithoutCleanupKeepsSchedules) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    RefPtr<Node> keep(node);
    node->removeFromParentAndCleanup(false);
    Node* other = Node::create();
    scene->addChild(other);
    other->addChild(node);
    frame();
    EXPECT_EQ(ticks, 1);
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
    EXPECT_EQ(node->convertToWorldSpace({50, 25}), Vec2(200, 300));
    node->setRotation(90);  // clockwise on screen: local +x points down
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
    EXPECT_GT(std::abs(ex.x * ey.x + ex.y * ey.y), 0.1f);
    Vec2 w = child->convertToWorldSpace({0, 0});
    EXPECT_EQ(w, Vec2(10, 10));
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
    EXPECT_FALSE(node->hitTestWorld({0, 0}));
    parent->setScale(1);
    node->setContentSize({0, 10});
    EXPECT_FALSE(node->hitTestWorld({0, 5}));
}

TEST_F(NodeTest, VisibleInTreeNeedsEveryAncestor) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    EXPECT_FALSE(child->isVisibleInTree());
    EXPECT_TRUE(child->isVisible());
}

TEST_F(NodeTest, OpacityAndColourAreTheNodesOwn) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(1);
    parent->setColor(Color3B::GRAY);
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
    child->addChild(parent);
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(child->getChildrenCount(), 0u);
}

}  // namespace
