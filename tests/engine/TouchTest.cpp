/*
 * Checks in what order the dispatcher asks its listeners about touches and keys, who may claim a
 * touch, and what happens when listeners or nodes come, go or are paused on the way. The fixture's
 * helpers register listeners that write each callback into one shared log. A test feeds input
 * straight to the dispatcher, then compares the log with the exact list it expects, so a callback
 * too many fails just like a missing one. Dispatcher and running scene hang on the Director
 * singleton, which is why each test starts with a new scene and ends with a reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A swallowing listener that logs "name:began|moved|ended|cancelled" and claims
    // when `claims` says so.
    EventListenerTouchOneByOne* listener(const std::string& name, std::function<bool()> claims = [] { return false; }) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        // The claim is decided when the touch arrives, not at registration, so a test can change
        // the answer between touches through a captured variable. The entry is written first,
        // which is why a listener that declines still shows up in the log.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims();
        };
        // Moves and ends carry the touch id straight after the word, so finger 1 gives
        // "claims:moved1"; began and cancelled carry no id.
        l->onTouchMoved = [this, name](Touch* t, Event*) { log.push_back(name + ":moved" + std::to_string(t->getId())); };
        l->onTouchEnded = [this, name](Touch* t, Event*) { log.push_back(name + ":ended" + std::to_string(t->getId())); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return l;
    }
    EventListenerTouchOneByOne* fixed(const std::string& name, int priority, std::function<bool()> claims = [] { return false; }) {
        auto* l = listener(name, std::move(claims));
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
        return l;
    }
    // A node in the scene (or under `parent`) with a scene-graph listener named after it.
    Node* node(const std::string& name, Node* parent = nullptr, int z = 0, std::function<bool()> claims = [] { return false; }) {
        Node* n = Node::create();
        n->setName(name);
        (parent ? parent : scene)->addChild(n, z);
        // Siblings of equal z draw in the order they were added, so of two plain node() calls the
        // later one lies on top and is asked first.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener(name, std::move(claims)), n);
        return n;
    }
    // Touches from here share one point: the listeners in these tests decide without looking at
    // the position, so no node needs a size.
    void began(int id = 1) { dispatcher()->touchBegan(id, {10, 10}); }
    // Empties the log while returning it, so each comparison covers only what happened since the
    // previous take().
    Log take() { return std::exchange(log, {}); }

    Scene* scene = nullptr;
    Log log;
};

auto yes = [] { return true; };

TEST_F(TouchTest, FixedPrioritiesComeFirstMostNegativeFirst) {
    node("bottom");
    fixed("popup", -2);
    fixed("icons", -1);
    fixed("ad", -1002);
    node("top");
    fixed("popup2", -3);
    fixed("after", 5);
    began();
    // Negative priorities run upwards from -1002 over -3 and -2 to -1, then the scene graph has
    // its turn, and the positive 5 comes last. The registrations above are mixed, so plain
    // registration order could not give this list.
    EXPECT_EQ(take(), (Log{"ad:began", "popup2:began", "popup:began", "icons:began", "top:began", "bottom:began",
                           "after:began"}));
}

TEST_F(TouchTest, AmongEqualPrioritiesTheLaterRegisteredIsAskedFirst) {
    fixed("first", -2);
    fixed("second", -2);
    Node* n = node("node");
    // A second listener on the same node: with no draw order to tell the two apart, the later one
    // goes first, as among equal fixed priorities.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("node2"), n);
    began();
    EXPECT_EQ(take(), (Log{"second:began", "first:began", "node2:began", "node:began"}));
}

TEST_F(TouchTest, SceneGraphOrderIsReverseDrawOrderAtDispatchTime) {
    // Draw order: a_below (z -1 under a), a, a_above, b.
    Node* a = node("a");
    node("a_below", a, -1);
    node("a_above", a, 1);
    node("b");
    began();
    EXPECT_EQ(take(), (Log{"b:began", "a_above:began", "a:began", "a_below:began"}));

    // Nothing is registered again here. The new order must come from the tree as it stands when
    // the touch arrives; an order remembered from the first touch would still put b in front.
    scene->reorderChild(a, 5);  // a's subtree now draws over b
    began(2);
    EXPECT_EQ(take(), (Log{"a_above:began", "a:began", "a_below:began", "b:began"}));
}

TEST_F(TouchTest, AClaimSwallowsTheTouch) {
    fixed("ad", -1002, yes);
    fixed("popup", -2, yes);
    node("screen", nullptr, 0, yes);
    began();
    // All three would claim, but -1002 is asked first and says yes, so the other two do not even
    // get a began.
    EXPECT_EQ(take(), Log{"ad:began"});
}

TEST_F(TouchTest, OnlyTheClaimerGetsTheRestOfTheTouch) {
    fixed("declines", -3);
    fixed("claims", -2, yes);
    node("screen", nullptr, 0, yes);
    began();
    dispatcher()->touchMoved(1, {20, 20});
    dispatcher()->touchEnded(1, {20, 20});
    // Being asked is not enough: "declines" saw the began but returned false, so move and end pass
    // it by. "screen" was never asked, since the claim at -2 came before the scene graph.
    EXPECT_EQ(take(), (Log{"declines:began", "claims:began", "claims:moved1", "claims:ended1"}));
    // Unknown or finished ids go nowhere.
    dispatcher()->touchMoved(1, {20, 20});
    dispatcher()->touchEnded(7, {20, 20});
    EXPECT_TRUE(take().empty());
}

TEST_F(TouchTest, CancelReachesOnlyTheClaimerAndEndsTheTouch) {
    fixed("claims", -2, yes);
    began(3);
    EXPECT_TRUE(dispatcher()->isTouchActive(3));
    // Cancelling tells the claimer and forgets the id in one go, so the touchEnded after it finds
    // no touch and logs nothing.
    dispatcher()->cancelAllTouches();
    EXPECT_FALSE(dispatcher()->isTouchActive(3));
    dispatcher()->touchEnded(3, {10, 10});
    EXPECT_EQ(take(), (Log{"claims:began", "claims:cancelled"}));

    // A began for an id still down cancels the stale touch first.
    began(4);
    // The finger was never lifted, so the claimer first hears a cancel for the old touch and then
    // a fresh began; it never holds two touches under one id.
    began(4);
    EXPECT_EQ(take(), (Log{"claims:began", "claims:cancelled", "claims:began"}));
}

TEST_F(TouchTest, EachFingerGoesToItsOwnClaimer) {
    int next = 0;
    // Both answers read `next` by reference. For touch 1 it is 1: "right" is asked first at -3 and
    // declines, then "left" claims. For touch 2 it is 2 and "right" claims at once.
    fixed("left", -2, [&] { return next == 1; });
    fixed("right", -3, [&] { return next == 2; });
    next = 1;
    began(1);
    next = 2;
    began(2);
    take();
    dispatcher()->touchMoved(2, {0, 0});
    dispatcher()->touchMoved(1, {0, 0});
    dispatcher()->touchEnded(1, {0, 0});
    dispatcher()->touchEnded(2, {0, 0});
    // The entries follow the calls, not the priorities: each id is led to its own claimer, and
    // ending touch 1 leaves touch 2 with "right".
    EXPECT_EQ(take(), (Log{"right:moved2", "left:moved1", "left:ended1", "right:ended2"}));
}

TEST_F(TouchTest, ListenerRemovedInsideAnothersHandlerIsNotAsked) {
    // Captured by reference because the remover must be registered before its victim exists; the
    // pointer has to be filled in before the first touch runs the handler.
    EventListenerTouchOneByOne* victim = nullptr;
    fixed("remover", -3, [&] {
        dispatcher()->removeEventListener(victim);
        return false;
    });
    victim = fixed("victim", -2);
    fixed("last", -1);
    began();
    // The removal counts within the same round of asking, and the round still goes on to the
    // listener behind the removed one.
    EXPECT_EQ(take(), (Log{"remover:began", "last:began"}));
}

TEST_F(TouchTest, ListenerAddedInsideAHandlerIsAskedFromTheNextTouch) {
    bool added = false;
    fixed("adder", -2, [&] {
        // At -5 the newcomer sorts ahead of the adder, yet the touch that brings it in does not
        // reach it. The flag keeps the second touch from registering another one.
        if (!added) fixed("newcomer", -5);
        added = true;
        return false;
    });
    began(1);
    EXPECT_EQ(take(), Log{"adder:began"});
    began(2);
    EXPECT_EQ(take(), (Log{"newcomer:began", "adder:began"}));
}

TEST_F(TouchTest, ClaimerRemovedMidTouchGetsNothingMore) {
    EventListenerTouchOneByOne* l = fixed("claims", -2, yes);
    began();
    // Removal is silent: the claimer hears no move, no end and no cancel either.
    dispatcher()->removeEventListener(l);
    dispatcher()->touchMoved(1, {0, 0});
    dispatcher()->touchEnded(1, {0, 0});
    EXPECT_EQ(take(), Log{"claims:began"});

    // Likewise for a node removed by someone else while its touch is down.
    Node* n = node("button", nullptr, 0, yes);
    began(2);
    n->removeFromParent();
    dispatcher()->touchEnded(2, {0, 0});
    EXPECT_EQ(take(), Log{"button:began"});
}

TEST_F(TouchTest, NodeRemovingItselfInItsOwnHandlerStaysAliveAndSwallows) {
    node("below", nullptr, 0, yes);
    Node* self = Node::create();
    scene->addChild(self);
    WeakPtr<Node> weak(self);
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, Event*) {
        self->removeFromParent();
        // Still usable here: the dispatcher holds it for the handler's length.
        self->setName("gone");
        log.push_back(self->getName());
        return true;
    };
    // Would leave a line in the log if the end were still delivered, so the single "gone" expected
    // below also proves that it was not.
    l->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended after removal"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, self);
    began();
    dispatcher()->touchEnded(1, {10, 10});
    // The claim stands although its listener is gone: the node below never sees the tap.
    EXPECT_EQ(take(), Log{"gone"});
    // One frame lets go of the references left over from creation and from the handler; only then
    // can the weak pointer expire.
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_TRUE(weak.expired());
}

// Once the autorelease pool has let go, only the tree holds the nodes: the
// dispatcher must keep the handler's node alive while the handler runs.
TEST_F(TouchTest, HandlerRemovingAnAncestorAfterThePoolDrainedKeepsItsNodeAlive) {
    node("below", nullptr, 0, yes);
    Node* grand = Node::create();
    Node* parent = Node::create();
    Node* self = Node::create();
    scene->addChild(grand);
    grand->addChild(parent);
    parent->addChild(self);
    WeakPtr<Node> weakSelf(self), weakGrand(grand);
    // Runs a frame to drain the pool. From here the chain of parents alone owns the three nodes,
    // so cutting off `grand` inside the handler would destroy `self` unless the dispatcher held
    // it.
    Director::getInstance()->mainLoop(1.0f / 60);
    ASSERT_TRUE(weakSelf);

    bool aliveInside = false;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, Event*) {
        grand->removeFromParent();
        aliveInside = bool(weakSelf);
        // Touches the node after its last parent is gone, so a node freed too early would be used
        // here.
        self->setName("gone");
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended after removal"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, self);
    began();
    EXPECT_TRUE(aliveInside);
    dispatcher()->touchEnded(1, {10, 10});
    EXPECT_TRUE(take().empty());  // the claim stands: the node below never hears of it
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_FALSE(weakSelf);
    EXPECT_FALSE(weakGrand);
    // The next touch goes to the node below as usual.
    began(2);
    EXPECT_EQ(take(), Log{"below:began"});
}

TEST_F(TouchTest, NodesOffTheSceneAndDisabledListenersAreSkipped) {
    Node* offstage = Node::create();
    // No parent owns this node, so the test holds its own reference and gives it back at the end.
    offstage->retain();
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("offstage", yes), offstage);
    fixed("disabled", -2, yes)->setEnabled(false);
    node("screen");
    began();
    // Both skipped listeners would have claimed, so "screen" being asked shows that they were
    // passed over and swallowed nothing.
    EXPECT_EQ(take(), Log{"screen:began"});
    offstage->release();
}

TEST_F(TouchTest, StopPropagationEndsTheBegan) {
    auto* l = fixed("stopper", -2);
    // Replaces the logging handler from listener(). It returns false, so no claim is made, and it
    // is the stop alone that keeps "screen" from being asked.
    l->onTouchBegan = [this](Touch*, Event* e) {
        log.push_back("stopper:began");
        e->stopPropagation();
        return false;
    };
    node("screen");
    began();
    EXPECT_EQ(take(), Log{"stopper:began"});
}

// --- keys --------------------------------------------------------------------------

class KeyboardTest : public TouchTest {
protected:
    EventListenerKeyboard* keys(const std::string& name, Node* n) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name](int code, Event*) { log.push_back(name + " pressed " + std::to_string(code)); };
        l->onKeyReleased = [this, name](int code, Event*) { log.push_back(name + " released " + std::to_string(code)); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
};

TEST_F(KeyboardTest, BackKeyReachesSceneGraphListenersOnRelease) {
    Node* screen = Node::create();
    scene->addChild(screen);
    keys("screen", screen);
    dispatcher()->keyPressed(KEY_BACK);
    EXPECT_EQ(take(), Log{"screen pressed 6"});
    dispatcher()->keyReleased(KEY_BACK);
    EXPECT_EQ(take(), Log{"screen released 6"});
    // The log strings above spell the code out as 6, so they hold only while the constant has this
    // value.
    EXPECT_EQ(KEY_BACK, 6);
}

TEST_F(KeyboardTest, KeysGoTopMostFirstAndStopWhenAsked) {
    Node* lower = Node::create();
    Node* upper = Node::create();
    scene->addChild(lower);
    scene->addChild(upper);
    keys("lower", lower);
    EventListenerKeyboard* top = keys("upper", upper);
    dispatcher()->keyReleased(KEY_BACK);
    EXPECT_EQ(take(), (Log{"upper released 6", "lower released 6"}));

    // Key handlers have no claim to return; stopPropagation is how the upper one keeps the key
    // from "lower".
    top->onKeyReleased = [this](int, Event* e) {
        log.push_back("upper handled it");
        e->stopPropagation();
    };
    dispatcher()->keyReleased(KEY_BACK);
    EXPECT_EQ(take(), Log{"upper handled it"});
}

TEST_F(KeyboardTest, ListenersLeaveWithTheirNodes) {
    Node* popup = Node::create();
    scene->addChild(popup);
    keys("popup", popup);
    // The popup leaves the tree twice below, and this reference keeps it alive in between.
    popup->retain();
    // Without cleanup the listener stays registered and only falls silent while its node is off
    // the scene. Of the three releases just the second is heard: the first finds the node
    // offstage, the third finds the listener dropped.
    popup->removeFromParentAndCleanup(false);
    dispatcher()->keyReleased(KEY_BACK);  // off the scene: skipped
    scene->addChild(popup);
    dispatcher()->keyReleased(KEY_BACK);
    popup->removeFromParent();  // cleanup drops the listener
    scene->addChild(popup);
    dispatcher()->keyReleased(KEY_BACK);
    popup->release();
    EXPECT_EQ(take(), Log{"popup released 6"});
}

}  // namespace

// --- pausing a subtree (a screen that is leaving) ----------------------------------------

namespace {

class TouchPause : public TouchTest {};

TEST_F(TouchPause, ASubtreeAndItsOwnedFixedListenersHearNothingAndLoseTheirTouchesSilently) {
    auto yes = [] { return true; };
    Node* screen = node("screen", nullptr, 0);
    Node* panel = node("panel", screen, 0, yes);
    // A list of the screen at a fixed priority, owned by a node inside it.
    EventListenerTouchOneByOne* list = fixed("list", -1, [] { return false; });
    Node* listNode = Node::create();
    panel->addChild(listNode);
    // A fixed-priority listener has no place in the tree. The owner node gives it one, so pausing
    // `screen` also covers this list through panel and listNode.
    list->setOwnerNode(listNode);
    Node* other = node("other", nullptr, -1, yes);  // outside, drawn below

    began(1);
    EXPECT_EQ(take(), (Log{"list:began", "panel:began"}));
    // Touch 1 belongs to "panel", inside the paused subtree, so it is dropped at once; no
    // "panel:cancelled" follows.
    dispatcher()->pauseTouchesForTarget(screen);
    EXPECT_FALSE(dispatcher()->isTouchActive(1));  // taken away, no callback
    dispatcher()->touchMoved(1, {20, 20});
    dispatcher()->touchEnded(1, {20, 20});
    EXPECT_EQ(take(), Log{});

    // New touches pass the paused subtree by, also a node added to it later.
    node("late", panel, 5, yes);
    // "late" would be on top and would claim, but its paused ancestor silences it too, so the
    // touch falls through to "other" at z -1.
    began(2);
    EXPECT_EQ(take(), Log{"other:began"});
    dispatcher()->touchEnded(2, {10, 10});
    take();

    dispatcher()->resumeTouchesForTarget(screen);
    began(3);
    // Resuming the root is enough for the node added during the pause. "late" now claims ahead of
    // its parent "panel", which is therefore not asked.
    EXPECT_EQ(take(), (Log{"list:began", "late:began"}));
    dispatcher()->touchEnded(3, {10, 10});
    dispatcher()->removeEventListener(list);
    (void)other;
}

TEST_F(TouchPause, ARootThatDiesUnpausesNothingElseAndKeysStillArrive) {
    Node* screen = node("screen", nullptr, 0, [] { return true; });
    int keys = 0;
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](int, Event*) { ++keys; };
    dispatcher()->addEventListenerWithSceneGraphPriority(k, screen);
    dispatcher()->pauseTouchesForTarget(screen);
    // The pause covers touches only, so the key listener on the same node still counts this
    // release.
    dispatcher()->keyReleased(KEY_BACK);
    EXPECT_EQ(keys, 1);
    // The root goes while still paused, with no resume call; the node added next must not inherit
    // the pause.
    screen->removeFromParent();
    node("next", nullptr, 0, [] { return true; });
    began(1);
    EXPECT_EQ(take(), Log{"next:began"});
}

}  // namespace
