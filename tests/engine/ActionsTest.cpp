/*
 * Runs actions on nodes one simulated frame at a time and checks what they leave behind:
 * positions, opacity, the frame a callback fired on, and who is still alive. A typical test hangs
 * nodes on the fixture's scene, starts actions with runAction and steps Director::mainLoop, which
 * is what makes time pass here. Expected frame numbers come from durations counted in steps of
 * 1/60 s. The later tests let callbacks remove nodes, stop or restart actions and replace the
 * scene in the middle of an update, and use weak pointers and the action manager's size to show
 * that nothing is left over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/SceneTest.h"

namespace engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so both printers have to sit in the
// namespace of the types they print. Without them a failed comparison may show only raw bytes.
static void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
// The unary plus promotes each channel to an integer, so that a byte prints as a number and not as
// a character.
static void PrintTo(const Color3B& c, std::ostream* os) { *os << "(" << +c.r << ", " << +c.g << ", " << +c.b << ")"; }
}  // namespace engine

using namespace engine;

namespace {

// Durations in the tests are mostly whole multiples of this: 0.1 s is 6 frames, 0.5 s is 30.
// Summed as floats the steps can land a hair off the duration, yet the tests still expect the end
// on the exact frame.
constexpr float kFrame = 1.0f / 60;

// Adds stepping and node helpers to the scene fixture. The Director is shared, so stepping a frame
// moves every running action, not only those of the node a test is looking at.
class ActionsTest : public testsupport::SceneTest {
protected:
    // Pass a larger dt to imitate a stall: one call with 1.0f is a single long frame, which is not
    // the same as 60 short ones.
    static void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(dt);
    }
    // Without a parent the node goes straight under the scene. The tree keeps the node alive, so
    // the returned pointer is good only until the node or an ancestor is removed.
    Node* addNode(Node* parent = nullptr) {
        Node* n = Node::create();
        (parent ? parent : scene)->addChild(n);
        return n;
    }
    // Frames until the node has no running action (capped).
    static int framesUntilIdle(Node* node, int cap = 10000) {
        int n = 0;
        // The count is read before each step, so an idle node gives 0 and an action that ends on
        // its first frame gives 1. The cap stops a RepeatForever from hanging the test; it would
        // then return 10000.
        while (node->getNumberOfRunningActions() > 0 && n < cap) {
            frames(1);
            ++n;
        }
        return n;
    }
};

// --- every interval action ends exactly on its target -----------------------------------

struct EndCase {
    const char* name;
    // A factory and not a ready action: each frame drains the autorelease pool, so an action built
    // up front with no owner could be gone before its case came round.
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> check;
};

// The checks compare floats with EXPECT_EQ on purpose. A "to" action must land on the very value
// it was given, and a "by" action on the start plus its delta, worked out with the same float
// operations as in the check. For Repeat that means adding 0.1f twice, one rounding per cycle, and
// not adding 0.2f once.
TEST_F(ActionsTest, EveryIntervalActionEndsExactlyOnItsTarget) {
    // Awkward start values and a duration that is no whole number of frames, so
    // that start + (end - start) * t would miss the target by rounding.
    const Vec2 start(0.1f, 0.7f);
    const std::vector<EndCase> cases = {
        {"MoveTo", [] { return MoveTo::create(0.7f, Vec2(123.456f, -78.9f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(123.456f, -78.9f)); }},
        {"MoveBy", [] { return MoveBy::create(0.7f, Vec2(0.2f, 0.3f)); },
         [start](Node* n) { EXPECT_EQ(n->getPosition(), start + Vec2(0.2f, 0.3f)); }},
        {"JumpTo", [] { return JumpTo::create(0.7f, Vec2(33.3f, 0.1f), 50, 3); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(33.3f, 0.1f)); }},
        {"JumpBy below", [] { return JumpBy::create(0.7f, Vec2(-10.1f, 0.3f), -40, 1); },
         [start](Node* n) { EXPECT_EQ(n->getPosition(), start + Vec2(-10.1f, 0.3f)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.7f, 1.1f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.1f); EXPECT_EQ(n->getScaleY(), 1.1f); }},
        {"ScaleTo x/y", [] { return ScaleTo::create(0.7f, 0.8f, 1.3f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.8f); EXPECT_EQ(n->getScaleY(), 1.3f); }},
        {"ScaleBy", [] { return ScaleBy::create(0.7f, 3.0f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.3f * 3.0f); EXPECT_EQ(n->getScaleY(), 0.3f * 3.0f); }},
        {"RotateTo", [] { return RotateTo::create(0.7f, -60.3f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -60.3f); }},
        {"RotateBy", [] { return RotateBy::create(0.7f, 360.1f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 10.3f + 360.1f); }},
        {"FadeTo 255", [] { return FadeTo::create(0.7f, 255); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeIn", [] { return FadeIn::create(0.7f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(0.7f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", [] { return TintTo::create(0.7f, Color3B::WHITE); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B::WHITE); }},
        {"EaseBackOut(MoveTo)", [] { return EaseBackOut::create(MoveTo::create(0.7f, Vec2(99.9f, 0.3f))); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(99.9f, 0.3f)); }},
        {"EaseBackIn(ScaleTo)", [] { return EaseBackIn::create(ScaleTo::create(0.7f, 0.01f)); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 0.01f); }},
        {"Sequence", [] { return Sequence::create(MoveTo::create(0.3f, Vec2(5, 5)), FadeTo::create(0.4f, 254)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(5, 5)); EXPECT_EQ(n->getOpacity(), 254); }},
        {"Spawn", [] { return Spawn::create(RotateTo::create(0.7f, 45.7f), FadeTo::create(0.2f, 2)); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 45.7f); EXPECT_EQ(n->getOpacity(), 2); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.35f, Vec2(0.1f, 0)), 2); },
         [start](Node* n) { EXPECT_EQ(n->getPosition().x, (start.x + 0.1f) + 0.1f); }},
    };
    // Each case gets a new node, so no case starts from what the one before it left behind.
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->setPosition(start);
        // The start values differ from the targets of the cases, so an action that does nothing
        // fails. Opacity 1 serves both directions, as FadeOut has to reach 0 and FadeIn 255, and
        // grey lets TintTo show a change to white.
        n->setScale(0.3f);
        n->setRotation(10.3f);
        n->setOpacity(1);
        n->setColor(Color3B::GRAY);
        n->runAction(c.make());
        // 0.7 s is 42 frames of 1/60 s: done on the 42nd, not a frame later.
        EXPECT_EQ(framesUntilIdle(n), 42);
        c.check(n);
    }
}

TEST_F(ActionsTest, FadeShowsItsTargetValueOnlyAtTheEnd) {
    // Opacity is state: 1 pending, 2 fading in, 254 leaving, 255 shown. A fade
    // must not pass through its end value early.
    struct Case { uint8_t from, to; };
    // The pairs cover fades up and down, between the states as well as to the two limits of the
    // range.
    for (const Case c : {Case{2, 255}, Case{254, 1}, Case{1, 255}, Case{255, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Node* n = addNode();
        n->setOpacity(c.from);
        n->runAction(FadeTo::create(0.5f, c.to));
        bool moved = false;
        // 0.5 s is 30 frames, so this checks frames 1 to 29 and leaves the last one for below.
        // Going from 2 to 255, a linear fade is at about 246 on frame 29, still short of its
        // target.
        for (int i = 1; i < 30; ++i) {
            frames(1);
            ASSERT_NE(n->getOpacity(), c.to) << "frame " << i;
            // Guards against a fade that keeps its start value and jumps on the last frame, which
            // the check above would let through.
            moved |= n->getOpacity() != c.from;
        }
        EXPECT_TRUE(moved);
        frames(1);
        EXPECT_EQ(n->getOpacity(), c.to);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, ToActionsReadTheirStartWhenTheyStart) {
    Node* n = addNode();
    n->setRotation(350);
    // Half way is 350 + (10 - 350) / 2 = 180. Taking the short way round would pass through 360
    // instead.
    n->runAction(RotateTo::create(1, 10));  // no wrapping: back through 180
    frames(30);
    EXPECT_NEAR(n->getRotation(), 180, 1e-3);

    // Inside a sequence the second "to" starts where the first ended.
    Node* m = addNode();
    m->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), MoveTo::create(0.5f, Vec2(100, 100))));
    m->setPosition(50, 0);  // too late: the first move started at (0, 0) when it was run
    // 0.25 s of the 0.5 s move gives x = 50 when it starts from 0. Had it started from the 50 set
    // above, x would be 75 here.
    frames(15);
    EXPECT_NEAR(m->getPosition().x, 50, 1e-3);
    // Now 0.75 s in: the first move is over and the second is half done, so x holds at 100 while y
    // is at 50.
    frames(30);
    EXPECT_NEAR(m->getPosition().x, 100, 1e-4);
    EXPECT_NEAR(m->getPosition().y, 50, 1e-3);
}

TEST_F(ActionsTest, JumpArcsAboveOrBelowAndCountsHops) {
    // Three jumps run side by side: one up, one down through a negative height, and one on the
    // spot with two hops, so that its y shows nothing but the arc.
    Node* up = addNode();
    Node* down = addNode();
    Node* twice = addNode();
    up->runAction(JumpBy::create(1, Vec2(100, 0), 50, 1));
    down->runAction(JumpTo::create(1, Vec2(100, 0), -50, 1));
    twice->runAction(JumpBy::create(1, Vec2(0, 0), 30, 2));
    frames(15);  // a quarter: the top of the second jumper's first hop
    EXPECT_NEAR(twice->getPositionY(), 30, 1e-3);
    frames(15);  // half way
    EXPECT_NEAR(up->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(up->getPositionY(), 50, 1e-3);
    EXPECT_NEAR(down->getPositionY(), -50, 1e-3);
    // The two hops last 0.5 s each, so half way through the second jumper is back on the ground
    // between them.
    EXPECT_NEAR(twice->getPositionY(), 0, 1e-3);
    frames(30);
    EXPECT_EQ(up->getPosition(), Vec2(100, 0));
    EXPECT_EQ(down->getPosition(), Vec2(100, 0));
}

TEST_F(ActionsTest, BackEasesOvershootAtTheEndOrTheStart) {
    Node* out = addNode();
    Node* in = addNode();
    out->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
    in->runAction(EaseBackIn::create(MoveTo::create(1, Vec2(100, 0))));
    // Both start at 0, the value the nodes start from, so only a real overshoot past 100 or below
    // 0 can reach the limits checked below.
    float outMax = 0, inMin = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        outMax = std::max(outMax, out->getPositionX());
        inMin = std::min(inMin, in->getPositionX());
    }
    // The ease must pass its end by more than 5 of the 100 units and still finish on exactly 100;
    // the other one must first back away below the start.
    EXPECT_GT(outMax, 105);
    EXPECT_LT(inMin, -5);
    EXPECT_EQ(out->getPositionX(), 100);
    EXPECT_EQ(in->getPositionX(), 100);
}

// --- sequence timing in 1/60 s frames ------------------------------------------------------------

TEST_F(ActionsTest, DelayThenCallbackFiresOnTheRightFrame) {
    // The expected frame is the delay times 60, for example 0.15 * 60 = 9. Firing one frame late
    // through float rounding counts as a failure.
    struct Case { float delay; int frame; };
    for (const Case c : {Case{0.05f, 3}, Case{0.1f, 6}, Case{0.15f, 9}, Case{0.3f, 18}, Case{0.5f, 30},
                         Case{1.0f, 60}, Case{2.5f, 150}}) {
        SCOPED_TRACE(c.delay);
        // The callback captures frame by reference and the loop below counts with the same
        // variable, so firedAt records the frame being stepped.
        int fired = 0, firedAt = -1, frame = 0;
        Node* n = addNode();
        n->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] {
                                          ++fired;
                                          firedAt = frame;
                                      })));
        // Five frames more than needed, so that a second firing would show up in the count.
        for (frame = 1; frame <= c.frame + 5; ++frame) frames(1);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(firedAt, c.frame);
    }
}

TEST_F(ActionsTest, SequenceCarriesTimeOverBetweenChildren) {
    std::vector<std::string> log;
    int frame = 0;
    // The label is captured by value because the argument is gone by the time the callback runs;
    // the log and the frame counter are shared by reference.
    auto mark = [&](const std::string& what) {
        return CallFunc::create([&log, &frame, what] { log.push_back(what + "@" + std::to_string(frame)); });
    };
    Node* n = addNode();
    n->runAction(Sequence::create(mark("a"), DelayTime::create(0.1f), mark("b"), DelayTime::create(0.2f),
                                  mark("c"), MoveTo::create(0.1f, Vec2(60, 0)), mark("d")));
    for (frame = 1; frame <= 40; ++frame) frames(1);
    // Times add up from the start of the sequence: 0.1 s is frame 6, 0.3 s frame 18 and 0.4 s
    // frame 24. Losing the remainder at each change of child would push the later marks back.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@6", "c@18", "d@24"}));
    EXPECT_EQ(n->getPosition(), Vec2(60, 0));

    // The part of a frame left after a child ends moves the next child on.
    Node* m = addNode();
    m->runAction(Sequence::create(DelayTime::create(0.01f), MoveTo::create(0.1f, Vec2(100, 0))));
    frames(1);
    // A frame is about 0.01667 s, and the delay takes 0.01 of it. The 0.00667 s left is a
    // fifteenth of the 0.1 s move, so x is about 6.67 after one frame.
    EXPECT_NEAR(m->getPositionX(), 100 * (kFrame - 0.01f) / 0.1f, 1e-3);
}

TEST_F(ActionsTest, OneLongFrameRunsEveryInstantOnceInOrder) {
    std::vector<int> log;
    Node* n = addNode();
    // The children last 0.2 s in all, so the one-second frame below crosses every one of them at
    // once. The trailing nullptr checks that a list ended that way is accepted too.
    n->runAction(Sequence::create(CallFunc::create([&] { log.push_back(1); }), DelayTime::create(0.1f),
                                  CallFunc::create([&] { log.push_back(2); }), Show::create(), DelayTime::create(0.1f),
                                  CallFunc::create([&] { log.push_back(3); }), nullptr));
    // Hidden by hand, so that the Show in the middle of the sequence has something to change.
    n->setVisible(false);
    frames(1, 1.0f);
    // A few ordinary frames afterwards would reveal a callback that runs again.
    frames(3);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionsTest, SpawnRunsTogetherAndLastsAsTheLongest) {
    int calls = 0;
    Node* n = addNode();
    n->setOpacity(1);
    n->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(10, 0)), FadeTo::create(0.3f, 255),
                               CallFunc::create([&] { ++calls; })));
    // 0.3 s in, the fade is done while the move is at about 6 of 10; the spawn has to go on for
    // the 12 frames that remain of 0.5 s.
    frames(18);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_LT(n->getPositionX(), 10);
    EXPECT_EQ(framesUntilIdle(n), 12);
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    // The instant child must not fire again while its longer siblings are still running.
    EXPECT_EQ(calls, 1);
}

// --- repeat and forever -----------------------------------------------------------------------------

TEST_F(ActionsTest, RepeatRunsItsChildTheGivenNumberOfTimes) {
    int ticks = 0, instants = 0;
    Node* n = addNode();
    n->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; })), 3));
    n->runAction(Repeat::create(CallFunc::create([&] { ++instants; }), 4));
    frames(1);
    // A repeated instant takes no time, so all four rounds fit into the first frame.
    EXPECT_EQ(instants, 4);
    frames(59);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // Each cycle restarts its "to" children: spin twice, then back to 0.
    Node* spinner = addNode();
    spinner->setRotation(90);
    spinner->runAction(Repeat::create(Sequence::create(RotateTo::create(0.15f, 180), RotateTo::create(0.15f, 360),
                                                       CallFuncN::create([](Node* s) { s->setRotation(0); })),
                                      2));
    // A cycle is 0.3 s, or 18 frames. From 0 the turn is at 180 * 0.1 / 0.15 = 120 here; from 90
    // it would be at 150.
    frames(24);  // 0.1 s into the second cycle, turning from 0 (not from 90) to 180
    EXPECT_NEAR(spinner->getRotation(), 120, 1e-3);
    frames(12);
    EXPECT_EQ(spinner->getRotation(), 0);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ForeverSequenceRestartsEachCycle) {
    // The spinner: rotate to 180 in 1 s, to 360 in 1 s, set back to 0.
    Node* n = addNode();
    n->setRotation(90);
    n->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360),
                                                        CallFuncN::create([](Node* s) { s->setRotation(0); }))));
    frames(60);
    EXPECT_EQ(n->getRotation(), 180);
    // The second turn reaches 360 on this frame and the callback at the end of the sequence sets 0
    // within the same frame, so 360 is not seen from outside.
    frames(60);
    EXPECT_EQ(n->getRotation(), 0);
    frames(30);  // the new cycle turns from 0, not from the 90 it first started at
    // Half of the first turn from 0 is 90; starting again from the old 90 would give 135.
    EXPECT_NEAR(n->getRotation(), 90, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    // The blink: open at once, shut after 2 s, open again 0.2 s later, for ever.
    std::vector<std::string> log;
    int frame = 0;
    Node* eyes = addNode();
    eyes->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([&] { log.push_back("open@" + std::to_string(frame)); }),
                         DelayTime::create(2), CallFunc::create([&] { log.push_back("shut@" + std::to_string(frame)); }),
                         DelayTime::create(0.2f))));
    // A cycle is 2.2 s, or 132 frames, and 5 * 132 = 660. Stopping before frame 660 keeps the
    // sixth "open" out of the log.
    for (frame = 1; frame < 660; ++frame) frames(1);
    std::vector<std::string> expected;
    for (int cycle = 0; cycle < 5; ++cycle) {
        // The first "open" fires on frame 1, when the sequence starts. Later ones fire on the
        // frame that ends the round before: 132, 264 and so on.
        expected.push_back("open@" + std::to_string(cycle == 0 ? 1 : cycle * 132));
        expected.push_back("shut@" + std::to_string(cycle * 132 + 120));
    }
    EXPECT_EQ(log, expected);
}

TEST_F(ActionsTest, ForeverOfAnInstantRunsOnceAFrame) {
    int calls = 0;
    Node* n = addNode();
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    // Unlike Repeat, which runs its instants in one go, an endless repeat of something that takes
    // no time must give way after each round, or the frame would never finish.
    frames(10);
    EXPECT_EQ(calls, 10);
}

// --- callbacks that change the tree or the actions -------------------------------------------------

TEST_F(ActionsTest, CallbackMayRemoveItsOwnNode) {
    bool after = false;
    WeakPtr<Node> weak;
    {
        // The raw pointer lives in its own scope since it dangles after the first frame; the weak
        // pointer answers for the node from there on.
        Node* n = addNode();
        weak = n;
        n->runAction(Sequence::create(CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                      CallFunc::create([&] { after = true; })));
        // A second action on the same node, due at 0.5 s, shows that removal drops everything the
        // node was running and not just the sequence that removed it.
        n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { after = true; })));
    }
    frames(1);
    EXPECT_FALSE(weak);  // freed at the end of the frame
    frames(60);
    EXPECT_FALSE(after);
    EXPECT_EQ(Director::getInstance()->getActionManager()->size(), 0u);

    Node* m = addNode();
    WeakPtr<Node> weakM(m);
    m->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    // 0.1 s is 6 frames: the node must still be there after the fifth and be gone after the sixth.
    frames(5);
    EXPECT_TRUE(weakM);
    frames(1);
    EXPECT_FALSE(weakM);
}

TEST_F(ActionsTest, CallbackMayRemoveAnAncestor) {
    Node* grand = addNode();
    Node* parent = addNode(grand);
    Node* child = addNode(parent);
    Node* sibling = addNode(parent);
    WeakPtr<Node> weakGrand(grand), weakChild(child);
    bool later = false, siblingRan = false;
    // The grandparent goes while the update is inside its grandchild's action, so the cleanup has
    // to reach down two levels and stop that very sequence before its second callback.
    child->runAction(Sequence::create(CallFunc::create([grand] { grand->removeFromParent(); }),
                                      CallFunc::create([&] { later = true; })));
    // Comes after in the update: it was stopped by the cleanup and must not run.
    sibling->runAction(CallFunc::create([&] { siblingRan = true; }));
    frames(2);
    EXPECT_FALSE(weakGrand);
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(later);
    EXPECT_FALSE(siblingRan);
}

// The same once the autorelease pool has let go: only the parent chain held the
// nodes, so what keeps them alive through the callback is the action machinery.
TEST_F(ActionsTest, RemovedNodeStaysAliveForTheRestOfItsCallbackAfterThePoolDrained) {
    Node* grand = addNode();
    Node* parent = addNode(grand);
    Node* self = addNode(parent);
    Node* loner = addNode();
    WeakPtr<Node> weakGrand(grand), weakSelf(self), weakLoner(loner);
    frames(1);  // the pool no longer holds any of them
    bool aliveInside = false, lonerAliveInside = false, later = false;
    self->runAction(Sequence::create(DelayTime::create(0.05f), CallFuncN::create([&](Node* n) {
                                         // Only the grandparent is detached. The running node is
                                         // still attached to its own parent and would be destroyed
                                         // along with the chain if nothing else held it.
                                         grand->removeFromParent();
                                         aliveInside = bool(weakSelf);
                                         // Writes to the node after the removal, so a node freed
                                         // too early is touched here and not merely counted.
                                         n->setName("still usable");
                                     }),
                                     CallFunc::create([&] { later = true; })));
    loner->runAction(Sequence::create(DelayTime::create(0.05f), CallFuncN::create([&](Node* n) {
                                          n->removeFromParent();
                                          lonerAliveInside = bool(weakLoner);
                                          // Stopping the actions a second time, on a node already
                                          // removed, has to be harmless while its callback is
                                          // still running.
                                          n->stopAllActions();
                                      }),
                                      CallFunc::create([&] { later = true; })));
    frames(6);
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(lonerAliveInside);
    EXPECT_FALSE(later);
    EXPECT_FALSE(weakSelf);
    EXPECT_FALSE(weakGrand);
    EXPECT_FALSE(weakLoner);
    EXPECT_EQ(Director::getInstance()->getActionManager()->size(), 0u);
}

TEST_F(ActionsTest, CallbackMayStopTheRunningSequence) {
    int after = 0;
    Node* n = addNode();
    n->runAction(Sequence::create(CallFuncN::create([](Node* self) { self->stopAllActions(); }),
                                  CallFunc::create([&] { ++after; })));
    Node* m = addNode();
    Action* seq = nullptr;
    // The callback captures seq by reference and reads it 0.1 s later, when runAction has long
    // since returned the pointer.
    seq = m->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* self) { self->stopAction(seq); }),
                                        CallFunc::create([&] { ++after; })));
    frames(30);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CallbackMayStartActionsAndRestartItsOwnSequence) {
    Node* n = addNode();
    int fired = 0;
    // Holds the sequence for the whole test, as stopAllActions inside its own callback drops the
    // manager's hold on it just before it is started again.
    RefPtr<Action> again;
    again = Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                 ++fired;
                                 // The stop has to come before runAction, since an action that is
                                 // still running is not taken on a second time.
                                 self->stopAllActions();
                                 self->runAction(again.get());
                             }),
                             CallFunc::create([&] { fired += 100; }));
    n->runAction(again.get());
    frames(60);
    // Restarted from inside: it runs from the start next frame, 6 frames a round.
    EXPECT_EQ(fired, 10);

    Node* m = addNode();
    m->runAction(CallFuncN::create([](Node* self) { self->runAction(MoveTo::create(0.1f, Vec2(30, 0))); }));
    // The move takes 6 frames; the seventh allows for the frame in which the callback starts it.
    frames(7);
    EXPECT_EQ(m->getPosition(), Vec2(30, 0));
    // The sequence would restart for ever, and its callbacks refer to local variables of this
    // test, so it is stopped before they go.
    n->stopAllActions();
}

TEST_F(ActionsTest, CallbackMayReplaceOrResetTheScene) {
    WeakPtr<Node> weak;
    {
        Node* n = addNode();
        weak = n;
        n->runAction(Sequence::create(CallFunc::create([] { Director::getInstance()->runWithScene(Scene::create()); }),
                                      CallFunc::create([] { ADD_FAILURE() << "ran after the scene was replaced"; })));
    }
    frames(2);
    EXPECT_FALSE(weak);
    Node* fresh = Node::create();
    // The fixture's own scene is no longer the running one, so the new node goes under whatever
    // the Director runs now.
    Director::getInstance()->getRunningScene()->addChild(fresh);
    fresh->runAction(Sequence::create(CallFunc::create([] { Director::getInstance()->reset(); }),
                                      CallFunc::create([] { ADD_FAILURE() << "ran after reset"; })));
    frames(2);
    EXPECT_EQ(Director::getInstance()->getActionManager()->size(), 0u);
}

// --- pausing, stopping, order --------------------------------------------------------------------------

TEST_F(ActionsTest, ActionsPauseOffTheSceneAndResumeOnReentry) {
    // Held by a RefPtr because for part of the test the node has no parent to keep it alive.
    RefPtr<Node> n(Node::create());
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(30);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n.get());
    // The frames before the node joined the scene do not count: 0.5 s of the 1 s move gives 30 of
    // 60.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    n->removeFromParentAndCleanup(false);  // kept: paused, not stopped
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    Node* holder = addNode();
    // Coming back under a different parent resumes the same move with its second half left, so the
    // total is 60 and not 30 + 60.
    holder->addChild(n.get());
    frames(30);
    EXPECT_EQ(n->getPositionX(), 60);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, StopAllActionsStopsOnlyThatNode) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(MoveTo::create(1, Vec2(60, 0)));
    a->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    b->runAction(MoveTo::create(1, Vec2(60, 0)));
    frames(15);
    a->stopAllActions();
    const Vec2 frozen = a->getPosition();
    // b has now had 75 frames and its move is complete, while a must not have shifted at all since
    // the stop.
    frames(60);
    EXPECT_EQ(a->getPosition(), frozen);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->getPosition(), Vec2(60, 0));

    // Removal with cleanup stops a whole subtree's actions.
    Node* parent = addNode();
    Node* child = addNode(parent);
    child->runAction(MoveTo::create(1, Vec2(60, 0)));
    parent->removeFromParent();
    // Nothing at all may be left in the manager, and that includes the actions of a and b from
    // above.
    EXPECT_EQ(Director::getInstance()->getActionManager()->size(), 0u);
}

TEST_F(ActionsTest, SeveralActionsOnANodeRunInInsertionOrder) {
    std::vector<std::string> log;
    Node* a = addNode();
    Node* b = addNode();
    b->runAction(CallFunc::create([&] { log.push_back("b1"); }));
    a->runAction(CallFunc::create([&] { log.push_back("a1"); }));
    a->runAction(CallFunc::create([&] { log.push_back("a2"); }));
    b->runAction(CallFunc::create([&] { log.push_back("b2"); }));
    // Two actions on different properties of one node both apply.
    a->runAction(MoveTo::create(0.5f, Vec2(10, 0)));
    a->runAction(FadeTo::create(0.5f, 0));
    frames(30);
    // The order is that of the runAction calls across all nodes. Updating node by node would give
    // b1, b2, a1, a2.
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1", "a2", "b2"}));
    EXPECT_EQ(a->getPosition(), Vec2(10, 0));
    EXPECT_EQ(a->getOpacity(), 0);
}

TEST_F(ActionsTest, TagsFindAndStopOneAction) {
    Node* n = addNode();
    Action* move = MoveTo::create(1, Vec2(60, 0));
    move->setTag(7);
    n->runAction(move);
    n->runAction(FadeTo::create(1, 0));
    // The tag finds the very object that was started, not a copy.
    EXPECT_EQ(n->getActionByTag(7), move);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    // The untagged fade must survive the stop.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, AnActionRunsOnOneNodeAtATime) {
    Node* a = addNode();
    Node* b = addNode();
    // The reference keeps the action alive after its first run, when the manager lets go of it, so
    // that it can be started again below.
    RefPtr<Action> keep(MoveBy::create(0.5f, Vec2(10, 0)));
    Action* move = keep.get();
    a->runAction(move);
    b->runAction(move);  // ignored: it would step twice a frame and move only b
    frames(30);
    EXPECT_EQ(a->getPosition(), Vec2(10, 0));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    // Once finished it may run again, from the new start.
    a->runAction(move);
    frames(30);
    EXPECT_EQ(a->getPosition(), Vec2(20, 0));
}

TEST_F(ActionsTest, InstantsShowHidePlace) {
    Node* n = addNode();
    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Place::create(Vec2(7, 8)), Show::create()));
    // Hide acts on the first frame, and the delay then keeps the node hidden until Place and Show
    // run together on frame 6.
    frames(1);
    EXPECT_FALSE(n->isVisible());
    frames(5);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
}

TEST_F(ActionsTest, ResetDropsActionsOfNodesOffTheScene) {
    WeakPtr<Node> weak;
    {
        // When this scope ends the test no longer owns the node. The endless action never
        // finishes, so only the manager's hold is left once the frame below has drained the pool.
        RefPtr<Node> loose(Node::create());
        loose->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        weak = loose.get();
    }
    frames(1);
    EXPECT_TRUE(weak);  // the manager holds it while its action is pending
    Director::getInstance()->reset();
    EXPECT_FALSE(weak);
    EXPECT_EQ(Director::getInstance()->getActionManager()->size(), 0u);
}

TEST_F(ActionsTest, BadArgumentsGiveNullOrHarmlessActions) {
    // Wrappers given no child return null, and runAction passes a null through, so the two can be
    // chained without a check in between.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    Node* n = addNode();
    EXPECT_EQ(n->runAction(nullptr), nullptr);
    // Negative durations finish on the first frame.
    n->runAction(MoveTo::create(-1, Vec2(3, 4)));
    // Whatever an empty list yields, it must not keep the node busy past the first frame.
    n->runAction(Sequence::create(nullptr));
    EXPECT_EQ(framesUntilIdle(n), 1);
    EXPECT_EQ(n->getPosition(), Vec2(3, 4));
}

}  // namespace
