/*
 * Checks the manager that keeps one selection frame at a time and hangs it as a child on the node
 * it selects. The tests put a node in a running scene, or deliberately outside one, ask for a
 * frame, and compare the manager's current pointer with the node tree. That pointer has to become
 * null whichever way the frame goes: by request, along with its node, or through destruction.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/SelectOperateManager.h"
#include "framework/SelectOperateView.h"

using namespace engine;

namespace {

class SelectOperateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The manager is shared between tests through getInstance, so its frame is removed here,
        // before the director is reset.
        manager()->removeSelectOperate();
        Director::getInstance()->reset();
    }
    static SelectOperateManager* manager() { return SelectOperateManager::getInstance(); }
    Node* decoration(Size size) {
        Node* n = Node::create();
        n->setContentSize(size);
        scene->addChild(n);
        return n;
    }
    Scene* scene = nullptr;
};

TEST_F(SelectOperateManagerTest, TheFrameSitsCentredAndThirtyPixelsWiderThanTheLargerSide) {
    Node* item = decoration(Size(50, 90));
    SelectOperateView* frame = manager()->addSelectOperate(item, {-1, -2}, {3, 4});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(manager()->getCurrent(), frame);
    EXPECT_EQ(frame->getParent(), item);
    EXPECT_EQ(frame->getPosition(), Vec2(25, 45));
    EXPECT_EQ(frame->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_GT(frame->getContentSize().width, 0);
    // The larger side is 90, so the frame is drawn 90 + 30 = 120 wide whatever the width of its
    // own picture.
    EXPECT_FLOAT_EQ(frame->getScale(), 120 / frame->getContentSize().width);
    EXPECT_EQ(frame->getLeftBottom(), Vec2(-1, -2));
    EXPECT_EQ(frame->getRightTop(), Vec2(3, 4));
    // Its picture fills it, centred.
    ASSERT_EQ(frame->getChildrenCount(), 1u);
    EXPECT_EQ(frame->getChildren()[0]->getContentSize(), frame->getContentSize());
}

TEST_F(SelectOperateManagerTest, OpeningASecondFrameRemovesTheFirst) {
    Node* first = decoration(Size(20, 20));
    Node* second = decoration(Size(20, 20));
    // This reference keeps the first frame alive after its removal, so its parent can still be
    // read below.
    RefPtr<SelectOperateView> a(manager()->addSelectOperate(first, {}, {}));
    SelectOperateView* b = manager()->addSelectOperate(second, {}, {});
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(manager()->getCurrent(), b);
}

TEST_F(SelectOperateManagerTest, TheFrameIsForgottenWhenItLeavesTheScene) {
    Node* item = decoration(Size(20, 20));
    manager()->addSelectOperate(item, {}, {});
    item->removeFromParent();  // with its screen
    EXPECT_EQ(manager()->getCurrent(), nullptr);
    manager()->removeSelectOperate();  // nothing left to remove

    Node* other = decoration(Size(20, 20));
    manager()->addSelectOperate(other, {}, {});
    manager()->removeSelectOperate();
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(manager()->getCurrent(), nullptr);
}

TEST_F(SelectOperateManagerTest, AFrameOffTheSceneNeverDangles) {
    RefPtr<Node> loose(Node::create());  // not in a running scene: no onExit on removal
    manager()->addSelectOperate(loose.get(), {}, {});
    loose.reset();
    // The reset gave up the test's reference and the drain gives up the pool's, so the node dies
    // here and takes its frame along.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(manager()->getCurrent(), nullptr);
    manager()->removeSelectOperate();
    EXPECT_EQ(manager()->addSelectOperate(nullptr, {}, {}), nullptr);
}

}  // namespace
