/*
 * Plays touches and direct calls against a hand-built tool shelf and checks what is picked, when a
 * drag begins, what a tap sets off and how tools get back to their places. A test builds the shelf
 * and its tools first and only then puts it into the scene, because entering records each tool's
 * place, and drops and resets go back to those records. Results are read from the hook log, the
 * shelf's click and drop nodes, and the number of click sounds. Tests that loop over cases take
 * the shelf out of the scene at the end of each round.
 */
#include "framework/ToolView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListsFixture.h"
#include "TestShelves.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using engine::Node;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;
using liststest::TestShelf;

namespace {

class ToolViewTest : public liststest::ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        // TestShelf::tool makes every sprite from this file name, so the picture has to be there
        // before a test adds its first tool.
        picture("test_tool.png", 80, 80);
    }
    // A shelf with one group "g" (at the origin), not yet in the scene.
    TestShelf* makeShelf() {
        // group() adds to the "tool" container that onRun builds, so the shelf has to be usable
        // straight after create(), before it enters the scene. A second call overwrites both
        // pointers, so a looping test removes the old shelf first.
        shelf = TestShelf::create();
        g = shelf->group("g");
        return shelf;
    }
    // Call this after adding the tools: a tool added later would miss the recording that drops and
    // resets rely on.
    void enter() { QuibMainLayer::getInstance()->addChild(shelf); }
    // What the shelf picks for a finger at p (the touch is claimed when not null).
    Node* pickAt(Vec2 p) {
        // Goes straight to the shelf, past the scene's touch handling, and sends no end, so the
        // pick is still there to be read afterwards. It also checks the rule that a touch is
        // claimed exactly when something was picked.
        engine::Touch touch(1, p);
        const bool claimed = shelf->onTouchBegan(&touch, nullptr);
        EXPECT_EQ(claimed, shelf->getClickNode() != nullptr);
        return shelf->getClickNode();
    }
    // A shadow belongs to the tool with the same tag; the name alone only marks it as a shadow.
    // Tests add one with a different tag to see that it is left alone.
    static Node* shadow(Node* group, int tag, Vec2 at) {
        Node* n = Node::create();
        n->setName("yingzi");
        n->setTag(tag);
        n->setPosition(at);
        group->addChild(n);
        return n;
    }
    // Counts every click sound since the last audio->clear(), so loops that expect an exact number
    // clear the audio between rounds.
    size_t clicks() const { return effectsPlayed("click_btn.mp3"); }

    TestShelf* shelf = nullptr;
    Node* g = nullptr;
};

// --- picking --------------------------------------------------------------------------------

TEST_F(ToolViewTest, TheTopMostToolIsPickedAndTheFourReservedNamesNever) {
    struct Case {
        const char* top;  // name of a tool lying on top of "pen"
        bool picked;      // whether the top one is picked (otherwise "pen" is)
    };
    // Only the whole name is reserved: "beizi_" is passed over, while "beizi" and "beizi_x", one
    // character shorter and longer, are picked like any other tool.
    const Case cases[] = {
        {"brush", true},   {"noclick", false}, {"yingzi", false},  {"ps_shui", false},
        {"beizi_", false}, {"beizi_x", true},  {"beizi", true},    {"noclick2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        makeShelf();
        TestShelf::tool(g, "pen", {200, 200});
        TestShelf::tool(g, c.top, {210, 210});
        enter();
        // The finger is 5 away from both tools' positions on each axis, so both 80 x 80 pictures
        // are hit and only the name decides.
        Node* picked = pickAt({205, 205});
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->getName(), c.picked ? c.top : "pen");
        shelf->removeFromParent();
    }
}

TEST_F(ToolViewTest, GroupsAreAskedInOrderThenTheUpAreaThenNothing) {
    makeShelf();
    Node* second = shelf->group("g2");
    TestShelf::tool(g, "first", {200, 200});
    TestShelf::tool(second, "second", {200, 200});  // drawn above, but in a later group
    Sprite* hidden = TestShelf::tool(g, "hidden", {500, 200});
    hidden->setVisible(false);
    // This area also covers both tool points, so the first two picks show that a visible tool goes
    // before it and a hidden one does not.
    Node* up = shelf->area("up", Rect(0, 0, 768, 400));
    enter();

    EXPECT_EQ(pickAt({200, 200})->getName(), "first");
    EXPECT_EQ(pickAt({500, 200}), up) << "a hidden tool is not hit";
    EXPECT_EQ(pickAt({700, 100}), up);
    EXPECT_EQ(pickAt({700, 700}), nullptr);
    // The start point is stored even when the touch picked nothing.
    EXPECT_EQ(shelf->getTouchStart(), Vec2(700, 700));
}

TEST_F(ToolViewTest, EnteringRecordsEveryToolByGroupAndName) {
    makeShelf();
    TestShelf::tool(g, "pen", {200, 200}, 4, 15);
    shadow(g, 4, {200, 180});
    Node* other = shelf->group("tool2");
    TestShelf::tool(other, "pen", {300, 100}, 5);
    enter();
    const std::vector<TOOLPOSITION>& records = shelf->getToolPositions();
    ASSERT_EQ(records.size(), 3u);
    // A record's name is the group's name and the tool's joined without a separator, "g" + "pen" =
    // "gpen", which keeps the two pens apart. Shadows are recorded too, hence three records for
    // two tools.
    EXPECT_EQ(records[0].name, "gpen");
    EXPECT_EQ(records[0].tag, 4);
    EXPECT_EQ(records[0].position, Vec2(200, 200));
    EXPECT_FLOAT_EQ(records[0].rotation, 15);
    EXPECT_EQ(records[1].name, "gyingzi");
    EXPECT_EQ(records[2].name, "tool2pen");
    EXPECT_EQ(records[2].tag, 5);
}

// --- dragging -------------------------------------------------------------------------------

TEST_F(ToolViewTest, ADragStartsOnlyFarEnoughOffTheShelfByTheScaledThreshold) {
    engine::Director::getInstance()->setWinSize(engine::Size(1080, 1920));  // small scale 1.40625
    // 60 * 1.40625 = 84.375 window pixels, and exactly that much is enough; 59 scaled, 82.96875,
    // is not.
    const float off = 60 * 1.40625f;
    struct Case {
        const char* what;
        bool vertical;
        TOOL_DROP_TYPE type;
        Vec2 delta;
        bool starts;
    };
    // With type 2 only one direction counts: up on a horizontal shelf, left on a vertical one. The
    // moves of 400 in other directions show that distance alone starts nothing.
    const Case cases[] = {
        {"up, 59 scaled", false, 2, {0, 59 * 1.40625f}, false},
        {"up, 60 scaled", false, 2, {0, off}, true},
        {"sideways", false, 2, {-400, 0}, false},
        {"down", false, 2, {0, -400}, false},
        {"vertical, left 60 scaled", true, 2, {-off, 0}, true},
        {"vertical, left 59 scaled", true, 2, {-59 * 1.40625f, 0}, false},
        {"vertical, right", true, 2, {400, 0}, false},
        {"vertical, up", true, 2, {0, 400}, false},
        {"type 1, any move", false, 1, {1, 0}, true},
        {"type 3, never", false, 3, {0, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeShelf();
        shelf->setIsVertical(c.vertical);
        shelf->setDropType(c.type);
        Sprite* pen = TestShelf::tool(g, "pen", {500, 500});
        enter();
        down({500, 500});
        move(Vec2(500, 500) + c.delta);
        EXPECT_EQ(shelf->log.size(), c.starts ? 1u : 0u);
        // When the stage takes the tool, the pick passes from the click node to the drop node;
        // otherwise it stays in the click node.
        EXPECT_EQ(shelf->getClickNode() == nullptr, c.starts);
        EXPECT_EQ(shelf->getDropNode() == pen, c.starts);
        up(Vec2(500, 500) + c.delta);
        shelf->removeFromParent();
        // Half a second passes after the release, so that what the drop set going does not run on
        // into the next round.
        step(0.5);
    }
}

TEST_F(ToolViewTest, ALockedToolNeverDrags) {
    makeShelf();
    TestShelf::tool(g, "xifashui2", {300, 300}, 3);
    enter();
    down({300, 300});
    // Three times the upward move that makes an unlocked tool ask the stage in the next test, yet
    // here the hook is not even called.
    move({300, 600});
    EXPECT_TRUE(shelf->log.empty());
    EXPECT_NE(shelf->getClickNode(), nullptr);
    up({300, 600});
    EXPECT_EQ(QuibData::getInstance()->getOpenLock(), nullptr) << "a drag is no tap";
}

TEST_F(ToolViewTest, AToolTheStageDeclinesStaysPicked) {
    makeShelf();
    shelf->takes = false;
    TestShelf::tool(g, "pen", {300, 300});
    enter();
    down({300, 300});
    move({300, 400});
    // The stage was asked, but the hook returned false before naming a drop node, so the pick
    // stays and no sound plays.
    EXPECT_EQ(shelf->log, std::vector<std::string>{"drop-began"});
    EXPECT_NE(shelf->getClickNode(), nullptr);
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(ToolViewTest, ATakenToolPulsesChimesLiftsAndWigglesWithoutItsShadow) {
    makeShelf();
    // Keeps the tool itself on the shelf while its picture is dragged; the lift and wiggle below
    // are read from that tool.
    shelf->keepVisible = true;
    Sprite* pen = TestShelf::tool(g, "pen", {300, 300}, 7);
    Node* own = shadow(g, 7, {300, 280});
    Node* other = shadow(g, 8, {400, 280});
    enter();
    down({300, 300});
    move({300, 400});
    ASSERT_EQ(shelf->getDropNode(), pen);
    Node* dragged = dropView();
    ASSERT_NE(dragged, nullptr);
    EXPECT_GT(dragged->getNumberOfRunningActions(), 0u) << "the dragged picture pulses";
    EXPECT_EQ(clicks(), 1u);
    EXPECT_FALSE(own->isVisible());
    EXPECT_TRUE(other->isVisible());

    // The move that starts the drag logs only "drop-began"; this second one is the first to reach
    // onToolDropMoved.
    move({310, 420});
    EXPECT_EQ(shelf->log, (std::vector<std::string>{"drop-began", "drop-moved"}));
    step(0.25);
    // After 0.25 s the tool has risen by 30, from 300 to 330, and leans to about -10; at 0.9 s in
    // all it leans to about 12.
    EXPECT_NEAR(pen->getPositionY(), 330, 1e-3);
    EXPECT_NEAR(pen->getRotation(), -10, 1.0);
    step(0.65);
    EXPECT_NEAR(pen->getRotation(), 12, 1.0) << "then it swings the other way";
}

TEST_F(ToolViewTest, ADroppedToolGoesBackToItsRecordAndItsShadowShows) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "tool shown while dragged" : "tool hidden while dragged");
        makeShelf();
        shelf->keepVisible = visible;
        Sprite* pen = TestShelf::tool(g, "pen", {300, 300}, 7, 12);
        Node* own = shadow(g, 7, {300, 280});
        enter();
        down({300, 300});
        move({300, 400});
        // Gives the lift and wiggle time to move a shown tool off its record, so the checks below
        // cannot pass merely because nothing had moved.
        step(0.3);
        up({320, 420});
        EXPECT_EQ(shelf->log.back(), "drop-ended");
        EXPECT_EQ(pen->getPosition(), Vec2(300, 300));
        EXPECT_FLOAT_EQ(pen->getRotation(), 12);
        EXPECT_EQ(pen->getNumberOfRunningActions(), 0u);
        // A hidden tool's shadow waits for the tool to show again.
        EXPECT_EQ(own->isVisible(), visible);
        EXPECT_EQ(clicks(), 1u) << "only the pick-up sounded";
        shelf->removeFromParent();
        step(0.5);
        audio->clear();
    }
}

// --- taps -----------------------------------------------------------------------------------

TEST_F(ToolViewTest, AFingerThatTravelsAtMost50WholePixelsTaps) {
    struct Case {
        Vec2 delta;
        bool taps;
    };
    // Each axis is measured alone and its fraction dropped towards zero: 50.9 and -50.9 count as
    // 50 and still tap, 51 does not. So {50, 50} taps although the finger went about 70.7, and
    // {-51, 20} fails on x alone.
    const Case cases[] = {
        {{0, 0}, true},     {{50.9f, 0}, true},  {{-50.9f, 0}, true}, {{0, -50.9f}, true},
        {{50, 50}, true},   {{51, 0}, false},    {{0, -51}, false},   {{-51, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << ", " << c.delta.y);
        makeShelf();
        TestShelf::tool(g, "pen", {300, 300});
        enter();
        down({300, 300});
        // A finger that stays put sends no move at all, so the first case is a bare down and up.
        if (c.delta != Vec2()) move(Vec2(300, 300) + c.delta);
        up(Vec2(300, 300) + c.delta);
        EXPECT_EQ(shelf->log, c.taps ? std::vector<std::string>{"click pen"} : std::vector<std::string>{});
        EXPECT_EQ(clicks(), c.taps ? 1u : 0u);
        shelf->removeFromParent();
        audio->clear();
    }
}

TEST_F(ToolViewTest, ATapOnALockedToolStartsTheLockFlow) {
    makeShelf();
    Sprite* locked = TestShelf::tool(g, "hufasu2", {300, 300}, 6);
    enter();
    tapAt({300, 300});
    // A locked tool never reaches onToolClick. The tap still clicks, but the shelf keeps the tool
    // as the lock to open and a rewarded video is requested.
    EXPECT_TRUE(shelf->log.empty());
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(QuibData::getInstance()->getOpenLock(), locked);
    EXPECT_EQ(platform->countCalls("addRewardVideo"), 1u);
}

TEST_F(ToolViewTest, TheTappedToolJumpsOnceWithItsShadowAway) {
    makeShelf();
    Sprite* pen = TestShelf::tool(g, "pen", {300, 300}, 2);
    Node* own = shadow(g, 2, {300, 280});
    enter();
    tapAt({300, 300});
    // The hook here only logs, so the test asks for the jump itself. The call takes no tool and
    // works on the one the tap left picked.
    shelf->onToolClickJump();
    EXPECT_FALSE(own->isVisible());
    step(0.25);
    EXPECT_GT(pen->getPositionY(), 320);
    // 0.55 s after the start the jump is over: the tool is exactly back at its place, and only
    // then is the shadow expected again.
    step(0.3);
    EXPECT_EQ(pen->getPosition(), Vec2(300, 300));
    EXPECT_TRUE(own->isVisible());
}

// --- boxes and reset ------------------------------------------------------------------------

TEST_F(ToolViewTest, BoxesOpenOneAtATimeAndCloseWhenTappedOpen) {
    makeShelf();
    Node* kai1 = TestShelf::tool(g, "he1_kai", {100, 100});
    Node* guan1 = TestShelf::tool(g, "he1_guan", {100, 100});
    Node* kai2 = TestShelf::tool(g, "he2_kai", {300, 100});
    Node* guan2 = TestShelf::tool(g, "he2_guan", {300, 100});
    Node* pen = TestShelf::tool(g, "pen", {500, 100});
    enter();
    // Shown as (open 1, closed 1, open 2, closed 2).
    auto state = [&] {
        return std::vector<bool>{kai1->isVisible(), guan1->isVisible(), kai2->isVisible(), guan2->isVisible()};
    };

    // All four pictures start out visible; the reset brings each box to its closed state, "guan"
    // shown and "kai" hidden.
    shelf->onInitTool();
    EXPECT_EQ(state(), (std::vector<bool>{false, true, false, true}));
    shelf->onDecodeHeZiState(guan1);
    EXPECT_EQ(state(), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(shelf->getOpenHeZi(), "he1");
    shelf->onDecodeHeZiState(guan2);
    EXPECT_EQ(state(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(shelf->getOpenHeZi(), "he2");
    shelf->onDecodeHeZiState(kai2);
    EXPECT_EQ(state(), (std::vector<bool>{false, true, false, true}));
    // Opens the first box again, so that the call with the pen has something to close.
    shelf->onDecodeHeZiState(guan1);
    shelf->onDecodeHeZiState(pen);  // not a box: every box closes
    EXPECT_EQ(state(), (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(pen->isVisible());
}

TEST_F(ToolViewTest, ABoxIsItsBaseAndOneSeparatorOfAnyKindAndThreeLettersAreNoBox) {
    makeShelf();
    Node* kai = TestShelf::tool(g, "cup-kai", {100, 100});
    Node* guan = TestShelf::tool(g, "cup-guan", {100, 100});
    Node* bare = TestShelf::tool(g, "kai", {400, 100});  // too short to be looked at
    enter();

    shelf->onDecodeHeZiState(guan);
    EXPECT_TRUE(kai->isVisible());
    EXPECT_FALSE(guan->isVisible());
    // "cup-guan" loses "guan" and the "-" before it, which leaves "cup", just as "he1_guan" gives
    // "he1".
    EXPECT_EQ(shelf->getOpenHeZi(), "cup") << "the word and the one character before it go";
    EXPECT_TRUE(bare->isVisible());

    // Null counts as no box, so the open one closes.
    shelf->onDecodeHeZiState(nullptr);
    EXPECT_FALSE(kai->isVisible());
    EXPECT_TRUE(guan->isVisible());
    EXPECT_TRUE(bare->isVisible()) << "left shown, unlike an open box";
}

TEST_F(ToolViewTest, ResetPutsEveryToolBackShownAndStill) {
    makeShelf();
    Sprite* pen = TestShelf::tool(g, "pen", {300, 300}, 1, 10);
    Sprite* brush = TestShelf::tool(g, "brush", {400, 300}, 2);
    enter();
    // Upsets place, angle, running actions and visibility, one check below for each. The endless
    // turn has to be stopped as well, or it would carry the tool off its angle again.
    pen->setPosition(10, 10);
    pen->setRotation(80);
    pen->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    brush->setVisible(false);
    shelf->onInitTool();
    EXPECT_EQ(pen->getPosition(), Vec2(300, 300));
    EXPECT_FLOAT_EQ(pen->getRotation(), 10);
    EXPECT_EQ(pen->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(brush->isVisible());
}

}  // namespace
