/*
 * Checks reference counting through a count of destructions. An object from create() has no
 * lasting owner: the autorelease pool holds it until the end of the frame run by mainLoop(), and
 * each test then looks at what else keeps it alive, such as a RefPtr or a parent. The count is
 * static and the Director is a singleton, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

// Counts destructions so tests can see exactly when an object dies.
struct Probe : Node {
    static int destroyed;
    ~Probe() override { ++destroyed; }
    static Probe* create() { return createObject<Probe>(); }
};
int Probe::destroyed = 0;

struct FailingInit : Node {
    bool init() override { return false; }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { Probe::destroyed = 0; }
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST_F(RefTest, AutoreleasedObjectDiesAtEndOfFrame) {
    Probe::create();
    EXPECT_EQ(Probe::destroyed, 0);
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(RefTest, RetainedObjectSurvivesTheFrame) {
    RefPtr<Probe> held(Probe::create());
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(Probe::destroyed, 0);
    // The pool's reference went with the frame, which leaves the one of the RefPtr.
    EXPECT_EQ(held->getReferenceCount(), 1);
    held.reset();
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(RefTest, ParentKeepsChildAlive) {
    RefPtr<Node> parent(Node::create());
    parent->addChild(Probe::create());
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(Probe::destroyed, 0);
    parent->removeAllChildren();
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(RefTest, FailedInitGivesNullAndFreesTheObject) {
    EXPECT_EQ(createObject<FailingInit>(), nullptr);
    // The failed object must not stay queued either, or a later drain would release freed memory.
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(RefTest, WeakPointerClearsWhenObjectDies) {
    WeakPtr<Probe> weak;
    {
        RefPtr<Probe> strong(Probe::create());
        weak = strong.get();
        Director::getInstance()->mainLoop(1.0f / 60);
        EXPECT_EQ(weak.get(), strong.get());
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(weak.get(), nullptr);
}

}  // namespace
