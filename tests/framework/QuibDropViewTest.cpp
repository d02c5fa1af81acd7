/*
 * Drives a drop view through whole drags: pick up, move, drop, fly back, and the cases where one
 * step overlaps another. The fixture puts a screen node and, above it, the effect layer into a
 * running scene; the dragged sprite lives on that layer, not in the view. Most tests call the view
 * directly with hand-made touches, while the touch tests go through the dispatcher to see who gets
 * a finger. Nothing moves until frames are stepped by hand, so a check made before stepping proves
 * that a change happens at once. The director and the effect layer are shared by all tests and are
 * reset after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Image.h"
#include "engine/MotionStreak.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "framework/QuibDropView.h"
#include "framework/QuibEffectLayer.h"
#include "support/TestTextures.h"

using namespace engine;

namespace {

// The step handed to the main loop; seconds() and flyBack() count 60 frames to a second and must
// change along with it.
constexpr float kFrame = 1.0f / 60;

// What a stage, list or tool shelf is to the drag: a drop view that does nothing else.
class DragView : public QuibDropView {
public:
    QUIB_CREATE_FUNC(DragView)
    DragView() = default;
};

// A shelf: a touch on its tool starts a drag of it; lifting the finger drops it.
class ShelfView : public QuibDropView {
public:
    QUIB_CREATE_FUNC(ShelfView)
    ShelfView() = default;

    // Logs before the hit test, so the log also shows touches that reached the shelf and were
    // refused. Returning false leaves the touch unclaimed, and no "ended" follows for it.
    bool onTouchBegan(Touch* touch, Event*) override {
        log.push_back("began");
        if (!getIsClickNode(tool, touch->getLocation())) return false;
        // The node has to be set first: a drag begun with no drop node does not start.
        setDropNode(tool);
        onDropBegin(touch, "", false, false);
        return true;
    }
    void onTouchMoved(Touch* touch, Event*) override { onDropMove(touch); }
    void onTouchEnded(Touch* touch, Event*) override {
        log.push_back("ended");
        onDropEnd(touch);
    }

    // Not owned: the node tree keeps the tool alive, and the test must set this before a touch
    // reaches the shelf.
    Node* tool = nullptr;
    // The order of began and ended calls; moves are not logged.
    std::vector<std::string> log;
};

Texture2D* solidTexture(int w, int h) {
    return testsupport::solidTexture(w, h, Color4B(200, 200, 200, 200));
}

class QuibDropViewTest : public ::testing::Test {
protected:
    // The window size comes first, since the dragged sprite's scale is worked out from it; a test
    // that needs another scale sets its own size before starting a drag.
    void SetUp() override {
        Director::getInstance()->setWinSize(Size(768, 1024));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // A screen below, the effect layer on top, as in the game.
        screen = Node::create();
        scene->addChild(screen);
        scene->addChild(effects());
        view = DragView::create();
        screen->addChild(view);
        texture = solidTexture(40, 20);
    }
    // The layer is destroyed so that sprites or streaks left on it cannot be counted by the next
    // test. The window size is set again because one test changes it to 1080 x 1920.
    void TearDown() override {
        texture.reset();
        QuibEffectLayer::destroyInstance();
        Director::getInstance()->reset();
        Director::getInstance()->setWinSize(Size(768, 1024));
    }
    static QuibEffectLayer* effects() { return QuibEffectLayer::getInstance(); }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // Each turn of the main loop advances the running actions and also empties the autorelease
    // pool, so one frame is enough to free a node that nothing else holds.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(kFrame);
    }
    // The half rounds to the nearest frame, as a product just under a whole number would otherwise
    // lose one: 0.15 s gives int(9.5) = 9 frames, 0.1 s gives int(6.5) = 6.
    static void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    // The fly-back and one frame for its callback.
    static void flyBack() { frames(int(QuibDropView::kFlyBackSeconds * 60) + 2); }

    // A tool sprite with a shadow of its tag on `parent` (the screen when null).
    Sprite* tool(int tag, Vec2 at, Node* parent = nullptr) {
        // Makes the sprite alone; a test that needs its shadow calls shadow() with the same tag
        // and the same parent, which is how the view pairs them.
        Sprite* s = Sprite::createWithTexture(texture.get());
        s->setTag(tag);
        s->setPosition(at);
        (parent ? parent : screen)->addChild(s);
        return s;
    }
    // The view looks for shadows among the node's siblings by tag and exact name, so another name
    // here makes a sibling that must be left alone.
    Node* shadow(int tag, Node* parent = nullptr, const std::string& name = "yingzi") {
        Node* n = Node::create();
        n->setName(name);
        n->setTag(tag);
        (parent ? parent : screen)->addChild(n);
        return n;
    }
    // Counts by name on the layer instead of asking the view, so it also finds sprites flying home
    // and any that the view no longer points to.
    int dropViews() const {
        int n = 0;
        for (Node* child : effects()->getChildren()) n += child->getName() == "drop_view";
        return n;
    }
    // The touch is a local that is gone on return, so the view must take what it needs from it
    // during the call. Of the two flags, the first would keep the node shown and the second would
    // add a streak.
    void startDrag(Node* node, Vec2 at, const std::string& file = "") {
        view->setDropNode(node);
        Touch touch(1, at);
        view->onDropBegin(&touch, file, false, false);
    }
    void endDrag(Vec2 at) {
        Touch touch(1, at);
        view->onDropEnd(&touch);
    }

    // These three are plain pointers, kept alive by the scene and the node tree; a test that
    // removes the view clears its pointer too.
    Scene* scene = nullptr;
    Node* screen = nullptr;
    DragView* view = nullptr;
    // Held by reference because every tool sprite shares it and the tests compare against its
    // address.
    RefPtr<Texture2D> texture;
};

// --- starting a drag -------------------------------------------------------------------

TEST_F(QuibDropViewTest, AnEmptyFileDragsTheNodesOwnPictureAtTheWindowScaleNotTheNodes) {
    // The smaller of 1080 / 768 = 1.40625 and 1920 / 1024 = 1.875. The ratios differ, so a drag
    // that used the height would show.
    Director::getInstance()->setWinSize(Size(1080, 1920));  // small scale 1.40625
    Sprite* node = tool(3, {100, 100});
    // A drag that kept this scale would show 3, and one that multiplied the two would show
    // 4.21875.
    node->setScale(3);
    startDrag(node, {500, 600});

    Sprite* dragged = view->getDropingView();
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->getParent(), effects());
    EXPECT_EQ(dragged->getName(), "drop_view");
    EXPECT_EQ(dragged->getLocalZOrder(), QuibDropView::kDropViewZOrder);
    EXPECT_EQ(dragged->getTexture(), texture.get());
    EXPECT_FLOAT_EQ(dragged->getScaleX(), 1.40625f);
    EXPECT_FLOAT_EQ(dragged->getScaleY(), 1.40625f);
    EXPECT_EQ(dragged->getPosition(), Vec2(500, 600));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(QuibDropViewTest, AFileGivesThePicture) {
    Sprite* node = tool(1, {100, 100});
    startDrag(node, {10, 10}, "common/hui.png");
    ASSERT_NE(view->getDropingView(), nullptr);
    EXPECT_EQ(view->getDropingView()->getPictureFile(), "common/hui.png");
}

// Hiding covers every sibling with the node's tag and the exact name, not just the first one that
// getYingZi would return. "yingzi2" shares the tag and stays shown, so matching by the start of
// the name would fail here.
TEST_F(QuibDropViewTest, StartingHidesTheNodeAndOnlyTheShadowsOfItsTag) {
    Sprite* node = tool(4, {100, 100});
    Node* own = shadow(4);
    Node* second = shadow(4);
    Node* other = shadow(5);
    Node* namedElse = shadow(4, nullptr, "yingzi2");
    startDrag(node, {10, 10});
    EXPECT_FALSE(own->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(namedElse->isVisible());
}

TEST_F(QuibDropViewTest, AVisibleDragKeepsTheNodeAndShadowShown) {
    Sprite* node = tool(4, {100, 100});
    Node* own = shadow(4);
    // Calls the view itself because startDrag passes false for the flag that keeps the node shown.
    view->setDropNode(node);
    Touch touch(1, {10, 10});
    view->onDropBegin(&touch, "", true, false);
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(own->isVisible());
}

TEST_F(QuibDropViewTest, NoDragStartsWithoutAPictureToShowOrANodeToReturnTo) {
    Node* plain = Node::create();  // not a sprite: an empty file has nothing to copy
    screen->addChild(plain);
    Sprite* bare = Sprite::create();  // a sprite without a texture
    screen->addChild(bare);
    // The cast gives both list entries the type Node*, without which the braced list has no single
    // element type.
    for (Node* node : {plain, static_cast<Node*>(bare)}) {
        startDrag(node, {10, 10});
        EXPECT_EQ(view->getDropingView(), nullptr);
        EXPECT_TRUE(node->isVisible()) << "a drag that does not start leaves the node shown";
    }
    view->setDropNode(nullptr);
    Touch touch(1, {10, 10});
    // A file is given here, so there is a picture to show and the missing node alone must stop the
    // drag.
    view->onDropBegin(&touch, "common/hui.png", false, false);
    EXPECT_EQ(view->getDropingView(), nullptr);
    EXPECT_EQ(dropViews(), 0);
}

TEST_F(QuibDropViewTest, TheSpriteFollowsTheFingerInItsParentsSpace) {
    effects()->setPosition(0, 50);  // a moved layer: the touch is converted into it
    Sprite* node = tool(1, {100, 100});
    startDrag(node, {200, 300});
    // The layer stands 50 higher, so the window point (200, 300) is (200, 250) inside it. The move
    // below goes through the same conversion: (260, 340) becomes (260, 290).
    EXPECT_EQ(view->getDropingView()->getPosition(), Vec2(200, 250));
    Touch touch(1, {200, 300});
    touch.moveTo({260, 340});
    view->onDropMove(&touch);
    EXPECT_EQ(view->getDropingView()->getPosition(), Vec2(260, 290));
}

TEST_F(QuibDropViewTest, MovingOrDroppingWithoutADragDoesNothing) {
    Touch touch(1, {10, 10});
    view->onDropMove(&touch);
    view->onDropEnd(&touch);
    view->onRemoveDropView(0);
    EXPECT_EQ(view->getDropingView(), nullptr);
    // The layer starts out empty, so zero children rules out a leftover sprite and a leftover
    // streak alike.
    EXPECT_EQ(effects()->getChildrenCount(), 0u);
}

// --- flying back -----------------------------------------------------------------------

TEST_F(QuibDropViewTest, TheSpriteFliesBackToWhereTheNodeIsDrawnThenTheNodeShowsAgain) {
    // The tool sits in a scrolled, scaled shelf: it is drawn at (100, 200) + 2 * (50, 40).
    Node* shelf = Node::create();
    shelf->setPosition(100, 200);
    shelf->setScale(2);
    screen->addChild(shelf);
    Sprite* node = tool(2, {50, 40}, shelf);
    Node* own = shadow(2, shelf);
    startDrag(node, {600, 800});
    Sprite* dragged = view->getDropingView();
    endDrag({600, 800});

    // Keeps the sprite alive after the layer drops it, so that its parent and last position can
    // still be read below.
    RefPtr<Sprite> watch(dragged);
    // Nine frames in, half the way from (600, 800) to (200, 280) is done: about (400, 540), give
    // or take 8.
    seconds(0.15f);
    EXPECT_NEAR(dragged->getPositionX(), (600 + 200) / 2.0f, 8);
    EXPECT_NEAR(dragged->getPositionY(), (800 + 280) / 2.0f, 8);
    EXPECT_FALSE(node->isVisible());

    // These frames come on top of the nine already run, so the flight is over and its callback has
    // fired.
    flyBack();
    EXPECT_EQ(dragged->getParent(), nullptr);
    EXPECT_NEAR(dragged->getPositionX(), 200, 0.01);
    EXPECT_NEAR(dragged->getPositionY(), 280, 0.01);
    EXPECT_EQ(view->getDropingView(), nullptr);
    EXPECT_EQ(view->getDropNode(), nullptr);
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(dropViews(), 0);
}

// The code passed to onRemoveDropView decides how the node ends up: 0 shows it and its shadow
// again, while 1, 2 and -1 leave both hidden. Whatever the code, the drag itself is finished: no
// drop node and no sprite remain.
TEST_F(QuibDropViewTest, WhatTheFlyBackDoesToTheNode) {
    struct Case {
        DROP_NODE_VISIBLE visible;
        bool nodeShown, shadowShown;
    };
    const Case cases[] = {{0, true, true}, {1, false, false}, {2, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible);
        Sprite* node = tool(6, {100, 100});
        Node* own = shadow(6);
        startDrag(node, {300, 300});
        view->onRemoveDropView(c.visible);
        flyBack();
        EXPECT_EQ(node->isVisible(), c.nodeShown);
        EXPECT_EQ(own->isVisible(), c.shadowShown);
        EXPECT_EQ(view->getDropNode(), nullptr);
        EXPECT_EQ(dropViews(), 0);
        // Removes the pair so that the next case starts with a single node and shadow of tag 6,
        // both visible.
        node->removeFromParent();
        own->removeFromParent();
    }
}

TEST_F(QuibDropViewTest, ASecondFlyBackRequestDuringTheFlightChangesNothing) {
    Sprite* node = tool(1, {100, 100});
    startDrag(node, {300, 300});
    // Code 0 asks for the node to be shown at the end. The later request with code 1 would leave
    // it hidden, so a visible node proves that the first request counts.
    view->onRemoveDropView(0);
    seconds(0.1f);
    view->onRemoveDropView(1);  // the finger lifts after the stage already sent it back
    Touch touch(1, {700, 700});
    view->onDropMove(&touch);   // and a late move does not pull it away
    flyBack();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(dropViews(), 0);
}

// Two drags overlap in one view: the first sprite is still flying when the second is picked up.
// The end of the first flight may clean up only what belongs to the first drag; clearing the
// view's current sprite or drop node there would lose the second.
TEST_F(QuibDropViewTest, APickUpDuringAFlyBackLeavesNoOrphanAndKeepsTheNewDrag) {
    Sprite* first = tool(1, {100, 100});
    Sprite* second = tool(2, {400, 100});
    Node* secondShadow = shadow(2);
    startDrag(first, {300, 500});
    Sprite* firstSprite = view->getDropingView();
    // Holding the first sprite also keeps its address from being reused, so comparing the two
    // pointers is meaningful.
    RefPtr<Sprite> watch(firstSprite);
    endDrag({300, 500});
    seconds(0.1f);

    startDrag(second, {320, 520});
    Sprite* secondSprite = view->getDropingView();
    ASSERT_NE(secondSprite, firstSprite);
    // Long enough for the first flight to end; the second drag has not been dropped, so its sprite
    // must still be on the layer.
    flyBack();
    // The first flight finished its own drag only.
    EXPECT_EQ(firstSprite->getParent(), nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(view->getDropingView(), secondSprite);
    EXPECT_EQ(view->getDropNode(), second);
    EXPECT_EQ(secondSprite->getParent(), effects());
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(secondShadow->isVisible());
    EXPECT_EQ(dropViews(), 1);

    endDrag({320, 520});
    flyBack();
    EXPECT_EQ(dropViews(), 0);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(secondShadow->isVisible());
    EXPECT_EQ(view->getDropNode(), nullptr);
}

// Both drags share one node, so the end of the first flight would normally show it. It must not
// while the newer drag holds the node; only the second flight brings it back.
TEST_F(QuibDropViewTest, TheSameNodePickedUpAgainDuringItsFlyBackStaysHiddenUnderTheFinger) {
    Sprite* node = tool(1, {100, 100});
    Node* own = shadow(1);
    startDrag(node, {300, 500});
    endDrag({300, 500});
    seconds(0.1f);
    startDrag(node, {310, 510});
    flyBack();
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(view->getDropNode(), node);
    EXPECT_EQ(dropViews(), 1);
    endDrag({310, 510});
    flyBack();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(dropViews(), 0);
}

TEST_F(QuibDropViewTest, ADragStartedOverAnotherStillUnderTheFingerPutsTheFirstAway) {
    Sprite* first = tool(1, {100, 100});
    Node* firstShadow = shadow(1);
    Sprite* second = tool(2, {400, 100});
    startDrag(first, {300, 500});
    // No frame runs between this and the checks, so the first sprite is removed and its node and
    // shadow shown at once, without a flight.
    startDrag(second, {300, 500});
    EXPECT_EQ(dropViews(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(firstShadow->isVisible());
    EXPECT_FALSE(second->isVisible());
}

TEST_F(QuibDropViewTest, AViewThatGoesDuringTheFlightStillFinishesItsDrag) {
    Sprite* node = tool(1, {100, 100}, scene);  // outlives the view
    startDrag(node, {300, 500});
    endDrag({300, 500});
    view->removeFromParent();
    // The view is freed during the next frame, so the pointer is cleared before it can dangle. The
    // flight has to finish without the view: the sprite goes and the node is shown.
    view = nullptr;
    frames(1);  // the pool lets the view go
    flyBack();
    EXPECT_EQ(dropViews(), 0);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(QuibDropViewTest, ADropNodeThatGoesEndsTheDragAtOnce) {
    Sprite* node = tool(1, {100, 100});
    startDrag(node, {300, 500});
    node->removeFromParent();
    // The removed node may still be held by the autorelease pool; after this frame it is gone. The
    // view reports no drop node then, so it must not keep the node alive itself.
    frames(1);
    ASSERT_EQ(view->getDropNode(), nullptr);
    // With no node to fly to, the sprite is removed inside this call; no frame runs before the
    // checks.
    view->onRemoveDropView(0);
    EXPECT_EQ(dropViews(), 0);
    EXPECT_EQ(view->getDropingView(), nullptr);
}

TEST_F(QuibDropViewTest, EmptyingTheEffectLayerMidDragLeavesTheViewIdle) {
    Sprite* node = tool(1, {100, 100});
    startDrag(node, {300, 500});
    effects()->removeAllChildren();  // what the scene switch does
    // The view must notice that its sprite has gone with the layer's children, so that the drop
    // below finds no drag to finish.
    frames(1);
    EXPECT_EQ(view->getDropingView(), nullptr);
    endDrag({300, 500});
    flyBack();
    EXPECT_EQ(effects()->getChildrenCount(), 0u);
}

// --- streak ------------------------------------------------------------------------------

TEST_F(QuibDropViewTest, AStreakFollowsTheSpriteIsReplacedByTheNextDragAndGoesAtTheEnd) {
    // Streaks are counted by type, apart from the dragged sprite, which dropViews finds by name.
    auto streaks = [] {
        int n = 0;
        for (Node* child : effects()->getChildren()) n += dynamic_cast<MotionStreak*>(child) != nullptr;
        return n;
    };
    Sprite* node = tool(1, {100, 100});
    view->setDropNode(node);
    Touch touch(1, {300, 500});
    view->onDropBegin(&touch, "", false, true);
    ASSERT_EQ(streaks(), 1);
    touch.moveTo({350, 520});
    view->onDropMove(&touch);
    for (Node* child : effects()->getChildren())
        if (auto* trail = dynamic_cast<MotionStreak*>(child)) {
            EXPECT_EQ(trail->getPosition(), Vec2(350, 520));
            EXPECT_FLOAT_EQ(trail->getStroke(), 10);
            EXPECT_FLOAT_EQ(trail->getFadeTime(), 1);
        }
    // Begins again without a drop in between: the old streak has to go, or there would be two.
    view->onDropBegin(&touch, "", false, true);
    EXPECT_EQ(streaks(), 1);
    // The streak goes as soon as the finger lifts, without waiting for the sprite to fly home; no
    // frame runs before the check.
    view->onDropEnd(&touch);
    EXPECT_EQ(streaks(), 0);
}

// --- touches during a drag ---------------------------------------------------------------

TEST_F(QuibDropViewTest, TheEffectLayerSwallowsOtherFingersOnlyWhileADragSpriteExists) {
    ShelfView* shelf = ShelfView::create();
    screen->addChild(shelf);
    Sprite* node = tool(1, {100, 100});
    shelf->tool = node;
    // An ordinary popup's listener, which the effect layer's -1000 comes before.
    int popupTouches = 0;
    auto* popup = EventListenerTouchOneByOne::create();
    // Returning false counts the touch without claiming it, so it goes on to the shelf behind.
    popup->onTouchBegan = [&](Touch*, Event*) {
        ++popupTouches;
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(popup, -3);

    // No drag: the layer claims nothing.
    dispatcher()->touchBegan(2, {600, 600});
    dispatcher()->touchEnded(2, {600, 600});
    EXPECT_EQ(popupTouches, 1);
    // The shelf was asked but refused, as (600, 600) misses its tool; an unclaimed touch gets no
    // "ended".
    EXPECT_EQ(shelf->log, (std::vector<std::string>{"began"}));

    // Finger 1 picks the tool up; finger 2 is swallowed above everything else.
    shelf->log.clear();
    dispatcher()->touchBegan(1, {100, 100});
    ASSERT_EQ(dropViews(), 1);
    // The layer comes first but there is no drag yet, so finger 1 passes it, is counted by the
    // popup and only then starts the drag in the shelf.
    EXPECT_EQ(popupTouches, 2);
    dispatcher()->touchBegan(2, {100, 100});
    // Finger 2 lands on the very point where the tool was picked up, so without the layer in front
    // both the popup and the shelf would have seen it.
    dispatcher()->touchEnded(2, {100, 100});
    EXPECT_EQ(popupTouches, 2);
    EXPECT_EQ(shelf->log, (std::vector<std::string>{"began"}));

    // Finger 1 lifts: once the sprite is home, touches get through again.
    dispatcher()->touchEnded(1, {300, 300});
    flyBack();
    EXPECT_EQ(dropViews(), 0);
    dispatcher()->touchBegan(2, {600, 600});
    dispatcher()->touchEnded(2, {600, 600});
    EXPECT_EQ(popupTouches, 3);
    // "ended" belongs to finger 1, which the shelf had claimed; the last "began" is finger 2
    // getting through again and missing the tool.
    EXPECT_EQ(shelf->log, (std::vector<std::string>{"began", "ended", "began"}));
    popup = nullptr;
}

TEST_F(QuibDropViewTest, AfterAPickUpDuringAFlyBackTheGameStillTakesTouches) {
    ShelfView* shelf = ShelfView::create();
    screen->addChild(shelf);
    Sprite* first = tool(1, {100, 100});
    Sprite* second = tool(2, {400, 100});
    shelf->tool = first;
    dispatcher()->touchBegan(1, {100, 100});
    dispatcher()->touchEnded(1, {300, 300});
    seconds(0.1f);
    // The stage takes the next tool while the first is still flying home.
    shelf->setDropNode(second);
    Touch touch(3, {400, 100});
    shelf->onDropBegin(&touch, "", false, false);
    shelf->onDropEnd(&touch);
    // One wait covers both flights, since the first had a head start of six frames.
    flyBack();
    EXPECT_EQ(dropViews(), 0);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    shelf->log.clear();
    dispatcher()->touchBegan(1, {100, 100});
    dispatcher()->touchEnded(1, {100, 100});
    // Both entries are needed: "began" alone could be a refused touch, while "ended" shows that
    // the shelf claimed it and nothing in front swallowed it.
    EXPECT_EQ(shelf->log, (std::vector<std::string>{"began", "ended"}));
}

// --- helpers -----------------------------------------------------------------------------

TEST_F(QuibDropViewTest, CloneCopiesLooksAndChildrenOnlyWhenThereAreTwoOrMore) {
    Sprite* source = Sprite::createWithTexture(texture.get());
    source->setRotation(30);
    source->setFlippedX(true);
    source->setAnchorPoint({0.2f, 0.7f});
    source->setScale(2, 3);
    Sprite* part = Sprite::createWithTexture(texture.get());
    part->setName("part");
    part->setPosition(5, 6);
    part->setVisible(false);
    // The source has one child at this point, which is below the number that gets copied.
    source->addChild(part);

    Sprite* single = view->cloneSprite(source);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getTexture(), texture.get());
    EXPECT_FLOAT_EQ(single->getRotation(), 30);
    EXPECT_TRUE(single->isFlippedX());
    EXPECT_EQ(single->getAnchorPoint(), Vec2(0.2f, 0.7f));
    // The clone keeps the source's scale, unlike the sprite of a drag, which takes the window's.
    EXPECT_FLOAT_EQ(single->getScaleY(), 3);
    EXPECT_EQ(single->getChildrenCount(), 0u);

    // The second child reaches the threshold, and now both are copied, each with its name,
    // position and visibility.
    source->addChild(Sprite::createWithTexture(texture.get()));
    Sprite* both = view->cloneSprite(source);
    ASSERT_EQ(both->getChildrenCount(), 2u);
    Node* copied = both->getChildByName("part");
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getPosition(), Vec2(5, 6));
    EXPECT_FALSE(copied->isVisible());
    EXPECT_EQ(view->cloneSprite(nullptr), nullptr);
}

// The decoy of tag 8 comes first and a second match of tag 7 comes last, so the lookup must check
// the tag and stop at the first hit. A node without a matching sibling gives null, as does a null
// node.
TEST_F(QuibDropViewTest, TheShadowIsTheFirstYingziSiblingOfTheSameTag) {
    Sprite* node = tool(7, {100, 100});
    shadow(8);
    Node* own = shadow(7);
    shadow(7);
    EXPECT_EQ(view->getYingZi(node), own);
    EXPECT_EQ(view->getYingZi(shadow(9, nullptr, "other")), nullptr);
    EXPECT_EQ(view->getYingZi(nullptr), nullptr);
}

}  // namespace
