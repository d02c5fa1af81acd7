/*
 * Runs the loop frame by frame and checks which scheduled callbacks fire, on which frame and how
 * often. A callback belongs to a node under a string key, and its time only runs while the node is
 * in the scene and the loop is not stopped. The expected numbers rest on frames(1) being 1/60 s,
 * so 0.1 s is 6 frames. Removal with cleanup, unscheduling and a Director reset each drop a
 * callback, and several tests do this from inside a running one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

class SchedulerTest : public testsupport::SceneTest {
protected:
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(SchedulerTest, TicksFireAnExactNumberOfTimes) {
    // An interval of 0.05 s is 3 frames, so 600 frames hold 200 ticks, the first on frame 3.
    // Neither 0.05 nor 1/60 is exact in binary, so a careless running sum could reach a tick one
    // frame late.
    struct Case { float interval; int frames; int fires; int firstFrame; };
    // The game counts its 0.05 s and 0.1 s ticks; over 10 s no tick may be lost or doubled.
    const Case cases[] = {
        {0.05f, 60, 20, 3}, {0.1f, 60, 10, 6}, {0.05f, 600, 200, 3}, {0.1f, 600, 100, 6},
        {0.5f, 600, 20, 30}, {1.0f, 600, 10, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + " s over " + std::to_string(c.frames) + " frames");
        Node* n = addNode();
        int fires = 0, first = -1, frame = 0;
        float sum = 0;
        n->schedule([&](float dt) {
            if (fires++ == 0) first = frame;
            sum += dt;
        }, c.interval, "tick");
        for (frame = 1; frame <= c.frames; ++frame) frames(1);
        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(first, c.firstFrame);
        EXPECT_NEAR(sum, c.interval * c.fires, 1e-4);  // each call is told its interval
        // The callback refers to locals of this loop pass, so it has to be gone before the next
        // pass runs frames.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, EveryFrameAndOnceCallbacks) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* counter = createObject<Counter>();
    scene->addChild(counter);
    counter->scheduleUpdate();
    int once = 0;
    counter->scheduleOnce([&](float) { ++once; }, 0.1f, "once");
    // 5 frames are 0.083 s, just short of the 0.1 s delay.
    frames(5);
    EXPECT_EQ(once, 0);
    EXPECT_TRUE(counter->isScheduled("once"));
    frames(55);
    EXPECT_EQ(counter->updates, 60);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(counter->isScheduled("once"));
    counter->unscheduleUpdate();
    frames(5);
    EXPECT_EQ(counter->updates, 60);
}

TEST_F(SchedulerTest, ScheduleAndUnscheduleInsideCallbacks) {
    Node* n = addNode();
    Node* other = addNode();
    std::vector<std::string> log;
    int frame = 0;
    // Unschedules itself on the second tick.
    int self = 0;
    n->schedule([&](float) {
        if (++self == 2) n->unschedule("self");
    }, 0.1f, "self");
    // Adds a new tick from inside: its first firing is one interval later.
    n->scheduleOnce([&](float) {
        log.push_back("spawner@" + std::to_string(frame));
        // Added on frame 6, so its first call is due on 6 + 3 = 9.
        n->schedule([&](float) { log.push_back("child@" + std::to_string(frame)); }, 0.05f, "child");
    }, 0.1f, "spawner");
    // Unschedules a tick that comes later in the same frame: it must not fire.
    n->scheduleOnce([&](float) { other->unschedule("victim"); }, 0.1f, "killer");
    // Killer and victim are both due on frame 6. The killer was scheduled first and so runs first.
    other->schedule([&](float) { log.push_back("victim@" + std::to_string(frame)); }, 0.1f, "victim");
    // Reschedules its own key with a new interval.
    int changes = 0;
    n->schedule([&](float) {
        // Counted before the schedule() call, which replaces the very entry that is running.
        ++changes;
        n->schedule([&](float) { ++changes; }, 0.5f, "change");
    }, 0.05f, "change");
    for (frame = 1; frame <= 60; ++frame) frames(1);
    EXPECT_EQ(self, 2);
    EXPECT_FALSE(n->isScheduled("self"));
    EXPECT_EQ(log, (std::vector<std::string>{"spawner@6", "child@9", "child@12", "child@15", "child@18", "child@21",
                                             "child@24", "child@27", "child@30", "child@33", "child@36", "child@39",
                                             "child@42", "child@45", "child@48", "child@51", "child@54", "child@57",
                                             "child@60"}));
    // 0.05 s, then every 0.5 s from there: at frames 3, 33.
    EXPECT_EQ(changes, 2);
}

TEST_F(SchedulerTest, PausedOffTheSceneAndStoppedByCleanup) {
    RefPtr<Node> n(Node::create());
    int fires = 0;
    n->schedule([&](float) { ++fires; }, 0.1f, "tick");
    frames(60);
    EXPECT_EQ(fires, 0);
    scene->addChild(n.get());
    // 60 frames give 10 ticks, and 3 more are half of the next interval.
    frames(63);
    EXPECT_EQ(fires, 10);
    n->removeFromParentAndCleanup(false);  // paused, kept, 3 frames into the next tick
    frames(60);
    EXPECT_EQ(fires, 10);
    EXPECT_TRUE(n->isScheduled("tick"));
    scene->addChild(n.get());
    // The 3 frames from before the pause still count: 3 + 2 = 5 of 6, so the tick comes one frame
    // later.
    frames(2);
    EXPECT_EQ(fires, 10);
    frames(1);
    EXPECT_EQ(fires, 11);
    n->removeFromParent();  // with cleanup
    EXPECT_FALSE(n->isScheduled("tick"));
    scene->addChild(n.get());
    frames(60);
    EXPECT_EQ(fires, 11);
}

TEST_F(SchedulerTest, NothingTicksWhileTheLoopIsStopped) {
    Node* n = addNode();
    int fires = 0;
    n->schedule([&](float) { ++fires; }, 0.1f, "tick");
    Director::getInstance()->stopAnimation();
    frames(60);
    EXPECT_EQ(fires, 0);
    Director::getInstance()->startAnimation();
    frames(60);
    // Ten and not twenty: the stopped second is not made up afterwards.
    EXPECT_EQ(fires, 10);
}

TEST_F(SchedulerTest, CallbackMayRemoveItsOwnNode) {
    WeakPtr<Node> weak;
    int fires = 0;
    {
        Node* n = addNode();
        weak = n;
        // The node is captured as a plain pointer. A RefPtr in its own callback would keep it
        // alive after the removal.
        n->schedule([&fires, n](float) {
            ++fires;
            n->removeFromParent();
        }, 0.1f, "tick");
    }
    frames(60);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(weak);
}

TEST_F(SchedulerTest, CallbackOwningItsNodeIsDroppedSafely) {
    // The callback holds the last reference to its own node: destroying the
    // entry destroys the node, whose destructor unschedules again.
    WeakPtr<Node> weak;
    {
        RefPtr<Node> n(Node::create());
        weak = n.get();
        // The init-capture copies the RefPtr, so the node's callback owns the node.
        n->schedule([keep = n](float) {}, 0.1f, "a");
        n->schedule([](float) {}, 0.1f, "b");
        Node* other = addNode();
        other->schedule([](float) {}, 0.1f, "c");
    }
    frames(1);
    EXPECT_TRUE(weak);
    // Dropping "a" destroys the node, whose destructor then removes "b" while this call is still
    // at work. The "c" entry of the other node must come through that.
    weak->unschedule("a");
    EXPECT_FALSE(weak);
    EXPECT_TRUE(scene->getChildren().front()->isScheduled("c"));
}

TEST_F(SchedulerTest, ResetDropsSchedulesOfNodesOffTheScene) {
    RefPtr<Node> loose(Node::create());
    loose->schedule([](float) {}, 0.1f, "tick");
    Director::getInstance()->reset();
    EXPECT_FALSE(loose->isScheduled("tick"));
}

}  // namespace
