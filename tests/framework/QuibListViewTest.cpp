/*
 * Drives whole icon lists with simulated touches and time, and checks what they build, choose,
 * drag out and slide. A typical test puts a TestList on the main layer, fills it, asks at() where
 * an icon shows on the window and touches there. The outcome is read from clickLog(), from
 * dropView() for the dragged sprite, and from the colour, scale and actions of the icons'
 * pictures. A reward video ends only when a test fires its close callback, and slides and the
 * fly-back move on only as the test steps the time.
 */
#include "framework/QuibListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListsFixture.h"
#include "TestLists.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "framework/QuibBaseView.h"
#include "framework/QuibListIconView.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using liststest::clickLog;
using liststest::TestList;

namespace {

// A screen under the list that claims every touch it is offered.
class Catcher : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(Catcher)
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        // Counts the touches that reach this screen, so 0 means the list kept them to itself.
        ++claims;
        return true;
    }
    int claims = 0;
    Catcher() = default;
};

class QuibListViewTest : public liststest::ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        // The log is shared by all lists and outlives them, so choices from an earlier test have
        // to go first.
        clickLog().clear();
        // The two sizes lie on either side of the 100 minimum for a cell: 80 x 1.28 = 102.4 and 60
        // x 1.28 = 76.8.
        picture("test_icon80.png", 80, 80);
        picture("test_icon60.png", 60, 60);
    }

    // A list on the main layer, laid out for `direction`, not filled.
    TestList* makeList(LIST_DIRECTION direction = LIST_DIRECTION_VERTICAL) {
        TestList* list = TestList::create();
        // The layout comes before any fill, because the fill builds its table inside the area that
        // the layout provides.
        list->layOut(direction);
        QuibMainLayer::getInstance()->addChild(list);
        return list;
    }
    // A vertical list of `count` 80 x 80 icons, drop allowed.
    TestList* filledList(int count = 4, const std::string& name = "test_icon") {
        TestList* list = makeList();
        list->fill(count, "test_icon80.png", name);
        list->setIsDroped(true);
        return list;
    }
    static QuibListIconView* iconOf(TestList* list, size_t i) { return list->getIcons().at(i); }
    // Where icon i shows on the window (its cell must be in sight).
    static Vec2 at(TestList* list, size_t i) {
        QuibListIconView* icon = iconOf(list, i);
        EXPECT_NE(icon->getParent(), nullptr) << "icon " << i << " is in no cell";
        // The icon's position is relative to its cell, so the cell converts it. An icon out of
        // sight has no cell: the check above records the failure and the zero point avoids a null
        // call.
        return icon->getParent() ? icon->getParent()->convertToWorldSpace(icon->getPosition()) : Vec2();
    }
    static Node* iconPicture(QuibListIconView* icon) { return icon->getChildByName("icon"); }
    // Exactly one action is required, so pulses piled up by repeated choices would fail here.
    static bool pulsing(QuibListIconView* icon) {
        Node* p = iconPicture(icon);
        return p->getColor() == engine::Color3B::GRAY && p->getNumberOfRunningActions() == 1;
    }
    // Stricter than "not pulsing": colour, actions and scale must all be back, so an icon stopped
    // halfway at 0.95 is neither plain nor pulsing.
    static bool plain(QuibListIconView* icon) {
        Node* p = iconPicture(icon);
        return p->getColor() == engine::Color3B::WHITE && p->getNumberOfRunningActions() == 0 && p->getScale() == 1;
    }
    static int tables(Node* area) {
        int n = 0;
        for (Node* child : area->getChildren()) n += dynamic_cast<engine::TableView*>(child) != nullptr;
        return n;
    }
};

// --- building -------------------------------------------------------------------------------

TEST_F(QuibListViewTest, TheTableFillsTheAreaAndKeepsTheLayoutsScale) {
    TestList* list = TestList::create();
    // Built by hand and not with makeList(), so that the layout already has its scale when the
    // fill reads it.
    list->getUINode()->setScale(1.5f);
    QuibMainLayer::getInstance()->addChild(list);
    list->fill(3, "test_icon80.png");

    Node* area = list->getUINode()->getChildByName("quyu");
    engine::TableView* table = list->getTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getParent(), area);
    EXPECT_EQ(table->getViewSize(), Size(200, 600));
    EXPECT_EQ(table->getDirection(), engine::ScrollView::Direction::Vertical);
    // The area cancels the layout's scale and the table puts it back: 1.5 x (1 / 1.5) x 1.5 = 1.5
    // on the window, while the view size stays at 200 x 600.
    EXPECT_FLOAT_EQ(area->getScale(), 1 / 1.5f);
    EXPECT_FLOAT_EQ(table->getScale(), 1.5f);
    EXPECT_EQ(table->numberOfCells(), 3);
    // Top-down: the first icon stands at the top of the area.
    EXPECT_GT(at(list, 0).y, at(list, 1).y);
}

TEST_F(QuibListViewTest, CellsAreTheAreaAcrossAndTheIconAlongButAtLeast100) {
    struct Case {
        LIST_DIRECTION direction;
        const char* file;
        Size cell;
    };
    // Across the list a cell takes the area's 200. Along it, the icon's 102.4 is kept, but 76.8 is
    // raised to 100.
    const Case cases[] = {
        {LIST_DIRECTION_VERTICAL, "test_icon80.png", Size(200, 102.4f)},
        {LIST_DIRECTION_VERTICAL, "test_icon60.png", Size(200, 100)},
        {LIST_DIRECTION_HORIZONTAL, "test_icon80.png", Size(102.4f, 200)},
        {LIST_DIRECTION_HORIZONTAL, "test_icon60.png", Size(100, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.direction == LIST_DIRECTION_VERTICAL ? " vertical" : " horizontal"));
        TestList* list = makeList(c.direction);
        list->fill(2, c.file, "test_icon", 0, c.direction);
        const Size cell = list->getIconSize(1);
        EXPECT_NEAR(cell.width, c.cell.width, 1e-3);
        EXPECT_NEAR(cell.height, c.cell.height, 1e-3);
        engine::TableViewCell* live = list->getTableView()->cellAtIndex(0);
        ASSERT_NE(live, nullptr);
        EXPECT_NEAR(live->getContentSize().height, c.cell.height, 1e-3);
        // The icon sits in the middle of its cell.
        EXPECT_EQ(iconOf(list, 0)->getParent(), live);
        EXPECT_NEAR(iconOf(list, 0)->getPositionX(), c.cell.width / 2, 1e-3);
        // Each case removes its list, so the next one does not lie on top of it.
        list->removeFromParent();
    }
}

TEST_F(QuibListViewTest, WithoutATableACellIsTheIconsOwnSize) {
    TestList* list = makeList();
    // Without this area the fill makes icons but no table, and the minimum of 100 does not apply:
    // 60 x 1.28 = 76.8.
    list->getUINode()->removeChildByName("quyu");
    list->fill(1, "test_icon60.png");
    EXPECT_EQ(list->getTableView(), nullptr);
    EXPECT_NEAR(list->getIconSize(0).width, 76.8f, 1e-3);
    EXPECT_NEAR(list->getIconSize(0).height, 76.8f, 1e-3);
    // An index past the last icon gives an empty size.
    EXPECT_EQ(list->getIconSize(5), Size());
}

TEST_F(QuibListViewTest, ARebuildLetsGoOfTheOldIconsAndLeavesOneTable) {
    TestList* list = filledList(3);
    // Weak pointers do not keep the icons alive, so they expire only if the list and its old table
    // have both let go.
    std::vector<engine::WeakPtr<QuibListIconView>> old;
    for (QuibListIconView* icon : list->getIcons()) old.emplace_back(icon);
    list->fill(2, "test_icon60.png");
    frame();
    for (const auto& icon : old) EXPECT_TRUE(icon.expired());
    EXPECT_EQ(tables(list->getUINode()->getChildByName("quyu")), 1);
    EXPECT_EQ(list->getTableView()->numberOfCells(), 2);

    // The list's own references go with the list.
    std::vector<engine::WeakPtr<QuibListIconView>> last;
    for (QuibListIconView* icon : list->getIcons()) last.emplace_back(icon);
    list->removeFromParent();
    frame();
    for (const auto& icon : last) EXPECT_TRUE(icon.expired());
}

// --- taps -----------------------------------------------------------------------------------

TEST_F(QuibListViewTest, ATapChoosesTheIconAndOnlyItPulses) {
    TestList* list = filledList(4);
    tapAt(at(list, 2));
    EXPECT_EQ(clickLog(), std::vector<int>{2});
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(i == 2 ? pulsing(iconOf(list, i)) : plain(iconOf(list, i)), true) << i;

    tapAt(at(list, 0));
    EXPECT_EQ(clickLog(), (std::vector<int>{2, 0}));
    EXPECT_TRUE(pulsing(iconOf(list, 0)));
    EXPECT_TRUE(plain(iconOf(list, 2)));
}

TEST_F(QuibListViewTest, ATapOnALockedIconStartsTheLockFlowInstead) {
    TestList* list = filledList(4, "zhijia_icon");  // 2 is locked
    ASSERT_TRUE(iconOf(list, 2)->getIsLock());
    tapAt(at(list, 2));
    EXPECT_TRUE(clickLog().empty());
    for (QuibListIconView* icon : list->getIcons()) EXPECT_TRUE(plain(icon));
    // The tapped icon is remembered as the one waiting to be opened, and one video is asked for.
    EXPECT_EQ(QuibData::getInstance()->getOpenLock(), iconOf(list, 2));
    EXPECT_EQ(platform->countCalls("addRewardVideo"), 1u);
}

TEST_F(QuibListViewTest, TheListAnswersAheadOfTheScreensAndOnlyInsideItsTable) {
    TestList* list = filledList(2);
    Catcher* screen = Catcher::create();
    // Order 10 would put this screen first if touches followed the drawing order.
    QuibMainLayer::getInstance()->addChild(screen, 10);  // drawn above the list
    tapAt(at(list, 1));
    EXPECT_EQ(clickLog(), std::vector<int>{1});
    EXPECT_EQ(screen->claims, 0);
    tapAt({100, 500});
    // A touch outside the table does reach the screen, which proves that the 0 above was the
    // list's doing.
    EXPECT_EQ(screen->claims, 1);
}

TEST_F(QuibListViewTest, AVerticalMoveScrollsTheTableAndChoosesNothing) {
    TestList* list = filledList(10);
    engine::TableView* table = list->getTableView();
    const Vec2 before = table->getContentOffset();
    const Vec2 start = at(list, 1);
    // Ten icons are 1024 high in an area of 600, which leaves 424 to scroll, enough for the offset
    // to follow the finger by the full 200.
    dragAlong(start, start + Vec2(0, 200));
    EXPECT_FALSE(list->getIsDragging());
    EXPECT_NEAR(table->getContentOffset().y - before.y, 200, 1e-3);
    EXPECT_TRUE(clickLog().empty());
    EXPECT_EQ(dropView(), nullptr);
}

// --- dragging out ---------------------------------------------------------------------------

TEST_F(QuibListViewTest, OnlyAnUnlockedIconOfNumberZeroOrMoreComesOutBeyond60Pixels) {
    struct Case {
        const char* what;
        LIST_DIRECTION direction;
        bool droppable;
        const char* name;
        int first;  // number of the icon touched
        Vec2 delta;
        bool drags;
    };
    // The limit is strict: 60 stays, 61 comes out. Only the distance across the list counts, so
    // (-61, 30) drags as well. A vertical list gives its icon to either side, a horizontal one
    // only upwards.
    const Case cases[] = {
        {"60 across", LIST_DIRECTION_VERTICAL, true, "test_icon", 0, {60, 0}, false},
        {"61 across", LIST_DIRECTION_VERTICAL, true, "test_icon", 0, {61, 0}, true},
        {"61 the other way", LIST_DIRECTION_VERTICAL, true, "test_icon", 0, {-61, 0}, true},
        {"61 across, diagonal", LIST_DIRECTION_VERTICAL, true, "test_icon", 0, {-61, 30}, true},
        {"drop not allowed", LIST_DIRECTION_VERTICAL, false, "test_icon", 0, {200, 0}, false},
        {"locked", LIST_DIRECTION_VERTICAL, true, "zhijia_icon", 2, {200, 0}, false},
        {"negative number", LIST_DIRECTION_VERTICAL, true, "test_icon", -1, {200, 0}, false},
        {"horizontal, 61 up", LIST_DIRECTION_HORIZONTAL, true, "test_icon", 0, {0, 61}, true},
        {"horizontal, 60 up", LIST_DIRECTION_HORIZONTAL, true, "test_icon", 0, {0, 60}, false},
        {"horizontal, down", LIST_DIRECTION_HORIZONTAL, true, "test_icon", 0, {0, -200}, false},
        {"horizontal, across", LIST_DIRECTION_HORIZONTAL, true, "test_icon", 0, {200, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickLog().clear();
        TestList* list = makeList(c.direction);
        list->fill(3, "test_icon80.png", c.name, c.first, c.direction);
        list->setIsDroped(c.droppable);
        QuibListIconView* icon = iconOf(list, 0);
        const Vec2 start = at(list, 0);
        down(start);
        move(start + c.delta);
        // Three signs must agree: the list's flag, the flying sprite, and the icon in the list
        // hidden while its sprite is out.
        EXPECT_EQ(list->getIsDragging(), c.drags);
        EXPECT_EQ(dropView() != nullptr, c.drags);
        EXPECT_EQ(icon->isVisible(), !c.drags);
        up(start + c.delta);
        // A drag ends as a choice; a move that did not drag chooses nothing.
        EXPECT_EQ(clickLog().size(), c.drags ? 1u : 0u);
        // Time enough for the sprite to fly back and go; only then must the icon be visible again.
        step(0.5);
        EXPECT_EQ(dropView(), nullptr);
        EXPECT_TRUE(icon->isVisible());
        list->removeFromParent();
        frame();
    }
}

TEST_F(QuibListViewTest, ADraggedIconShowsItsPictureAndIsChosenWhenDropped) {
    TestList* list = filledList(3);
    const Vec2 start = at(list, 1);
    down(start);
    move(start + Vec2(-100, 0));
    Node* dragged = dropView();
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->getPictureFile(), "test_icon80.png");
    // Otherwise the table would scroll under the dragged sprite or report a tap of its own on
    // release.
    EXPECT_FALSE(list->getTableView()->isTouching()) << "the table lets go of the touch";
    move(start + Vec2(-150, 10));  // the default hook leaves the sprite where it is
    up(start + Vec2(-150, 10));

    EXPECT_EQ(clickLog(), std::vector<int>{1}) << "chosen once: no tap on top";
    EXPECT_TRUE(pulsing(iconOf(list, 1)));
    EXPECT_TRUE(plain(iconOf(list, 0)));
    EXPECT_FALSE(dragged->isVisible());
    // The sprite is hidden at once on release but exists until the fly-back ends. After this step
    // the pointer in dragged must not be used.
    step(QuibDropView::kFlyBackSeconds + 0.05);
    EXPECT_EQ(dropView(), nullptr);
    EXPECT_TRUE(iconOf(list, 1)->isVisible());
}

TEST_F(QuibListViewTest, ATouchOnNoCellNeverDragsTheIconOfAnEarlierTouch) {
    TestList* list = filledList(2);  // two cells at the top of a 600 high area
    const Vec2 first = at(list, 0);
    // A finished drag first, so that a touched icon left over from it would show up in the second
    // touch.
    dragAlong(first, first + Vec2(-100, 0));
    step(0.5);
    ASSERT_EQ(clickLog(), std::vector<int>{0});

    // Two cells cover 2 x 102.4 = 204.8 of the 600, counted from the top.
    const Vec2 empty(first.x, 250);  // inside the table, below the last cell
    ASSERT_TRUE(list->getTableView()->isTouchInside(empty));
    down(empty);
    EXPECT_EQ(list->getTouchedIcon(), nullptr);
    // 100 is beyond the limit of 60, so only the missing icon can prevent a drag.
    move(empty + Vec2(-100, 0));
    EXPECT_FALSE(list->getIsDragging());
    EXPECT_EQ(dropView(), nullptr);
    up(empty + Vec2(-100, 0));
    EXPECT_EQ(clickLog(), std::vector<int>{0});
}

TEST_F(QuibListViewTest, ARebuildDuringATouchForgetsTheTouchedIcon) {
    TestList* list = filledList(3);
    const Vec2 start = at(list, 0);
    down(start);
    // Held by someone else too, so it outlives the rebuild (a weak pointer alone would not do).
    engine::RefPtr<QuibListIconView> old(list->getTouchedIcon());
    ASSERT_NE(old, nullptr);
    // The finger is still down while the icons are replaced. The move that follows would be long
    // enough to drag the old icon if the list still remembered it.
    list->fill(3, "test_icon60.png");
    frame();
    EXPECT_EQ(list->getTouchedIcon(), nullptr);
    move(start + Vec2(-100, 0));
    EXPECT_FALSE(list->getIsDragging());
    up(start + Vec2(-100, 0));
    EXPECT_TRUE(clickLog().empty());
}

TEST_F(QuibListViewTest, ARebuildWhileAVideoPlaysLeavesNoUnlockBehind) {
    QuibData::getInstance()->setRewardVideoSuccess(true);
    TestList* list = filledList(4, "zhijia_icon");
    engine::WeakPtr<QuibListIconView> locked(iconOf(list, 2));
    tapAt(at(list, 2));
    ASSERT_EQ(QuibData::getInstance()->getOpenLock(), locked.get());
    ASSERT_NE(spinner(), nullptr);

    // Same name and numbers, new icon objects: the icon that asked for the video is gone before
    // the video ends.
    list->fill(4, "test_icon60.png", "zhijia_icon");
    frame();
    ASSERT_TRUE(locked.expired());
    // The late answer must still take the spinner away, but it must not open the new icon 2 in
    // place of the old one. The lock manager and the icon are both checked for that.
    platform::FakePlatform::fire(platform::Callback::RewardVideoCloseComplete);
    step(0.5);
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_TRUE(QuibLockManager::getInstance()->isLocked("zhijia_icon", 2));
    EXPECT_TRUE(iconOf(list, 2)->getIsLock());
    EXPECT_TRUE(particles().empty());
}

TEST_F(QuibListViewTest, AWatchedVideoOpensTheTappedIconInTheList) {
    QuibData::getInstance()->setRewardVideoSuccess(true);
    TestList* list = filledList(4, "zhijia_icon");
    tapAt(at(list, 2));
    platform::FakePlatform::fire(platform::Callback::RewardVideoCloseComplete);
    step(0.3);
    EXPECT_FALSE(iconOf(list, 2)->getIsLock());
    EXPECT_EQ(iconOf(list, 2)->getChildByName("lock_ad_buy"), nullptr);
    // The same tap that started the lock flow now counts as a choice.
    tapAt(at(list, 2));
    EXPECT_EQ(clickLog(), std::vector<int>{2});
}

TEST_F(QuibListViewTest, ABadgedIconShownInAFreshCellGetsAFreshBadgePicture) {
    TestList* list = filledList(4, "zhijia_icon");  // 2 is locked
    Node* badge = iconOf(list, 2)->getChildByName("lock_ad_buy");
    ASSERT_NE(badge, nullptr);
    // Holding the old picture keeps its address in use. Had it been freed, the new picture could
    // be given the same address and the comparison below would fail by chance.
    engine::RefPtr<Node> old(badge->getChildByName("lock"));
    ASSERT_NE(old, nullptr);
    // Puts the icons into cells again without a new fill, so the icons and their badges stay the
    // same objects.
    list->getTableView()->reloadData();
    Node* fresh = badge->getChildByName("lock");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(fresh->getPictureFile(), "lock_ad.png");
    // The new picture replaces the old one and is not stacked over it.
    EXPECT_EQ(badge->getChildrenCount(), 1u);
    EXPECT_EQ(iconOf(list, 2)->getChildByName("lock_ad_buy"), badge) << "the same badge, redrawn";
}

// --- slides ---------------------------------------------------------------------------------

TEST_F(QuibListViewTest, HiddenTheListWaitsThenSlidesOffByItsPanelAndDisappears) {
    struct Case {
        const char* what;
        LIST_DIRECTION direction;
        float scale;
        int hideSide;
        Vec2 offset;
    };
    // A vertical list moves by its panel's width times the layout's scale: 200 x 1 = 200, 200 x
    // 0.5 = 100. The side picks the sign.
    const Case cases[] = {
        {"vertical, side 0: right", LIST_DIRECTION_VERTICAL, 1, 0, {200, 0}},
        {"vertical, side 1: left", LIST_DIRECTION_VERTICAL, 1, 1, {-200, 0}},
        {"vertical, scaled", LIST_DIRECTION_VERTICAL, 0.5f, 0, {100, 0}},
        {"horizontal: down", LIST_DIRECTION_HORIZONTAL, 1, 1, {0, -300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestList* list = TestList::create();
        list->layOut(c.direction);
        list->getUINode()->setScale(c.scale);
        QuibMainLayer::getInstance()->addChild(list);
        list->fill(3, "test_icon80.png", "test_icon", 0, c.direction);
        Node* ui = list->getUINode();
        const Vec2 home = ui->getPosition();
        // The saved position is where the list returns to, so it has to be the resting place
        // before any slide begins.
        ASSERT_EQ(list->getSavedPosition(), home);

        list->onListVisible(false, c.hideSide);
        step(0.09);
        EXPECT_EQ(ui->getPosition(), home) << "it waits 0.1 s";
        EXPECT_TRUE(list->isVisible());
        // 0.64 s in all, enough for the wait and the slide. The list turns invisible only at the
        // end, so the slide itself can be seen.
        step(0.55);
        EXPECT_NEAR(ui->getPositionX(), home.x + c.offset.x, 1e-3);
        EXPECT_NEAR(ui->getPositionY(), home.y + c.offset.y, 1e-3);
        EXPECT_FALSE(list->isVisible());

        list->onListVisible(true, 0);
        // Visible at once, before the slide back has moved.
        EXPECT_TRUE(list->isVisible());
        step(0.5);
        EXPECT_NEAR(ui->getPositionX(), home.x, 1e-3);
        EXPECT_NEAR(ui->getPositionY(), home.y, 1e-3);
        list->removeFromParent();
    }
}

TEST_F(QuibListViewTest, ShowingAgainDuringTheHideCancelsIt) {
    TestList* list = filledList(3);
    const Vec2 home = list->getUINode()->getPosition();
    list->onListVisible(false, 0);
    // Past the wait of 0.1 s and into the slide.
    step(0.3);
    list->onListVisible(true, 0);
    // Runs beyond the time at which the first hide would have finished; if it were still pending,
    // it would make the list invisible here.
    step(1);
    EXPECT_TRUE(list->isVisible());
    EXPECT_NEAR(list->getUINode()->getPositionX(), home.x, 1e-3);
}

TEST_F(QuibListViewTest, WithoutATableTheListDoesNotSlide) {
    // Laid out but never filled, so there is no table.
    TestList* list = makeList();
    list->onListVisible(false, 0);
    step(1);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->getUINode()->getPosition(), Vec2(568, 100));
}

TEST_F(QuibListViewTest, TheOpeningRollShowsTheLastIconsThenGlidesToTheFirst) {
    TestList* list = filledList(10);  // 1024 high in a 600 high area
    engine::TableView* table = list->getTableView();
    list->onRunEndSlideStart();
    // The roll jumps to the far end first: icon 9 has a cell and icon 0 has none. From there the
    // content has 1024 - 600 = 424 to travel.
    EXPECT_EQ(table->getContentOffset(), table->maxContainerOffset());
    EXPECT_NE(table->cellAtIndex(9), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    // Strictly between both ends, which tells a glide from a jump.
    step(0.25);
    const float middle = table->getContentOffset().y;
    EXPECT_LT(middle, table->maxContainerOffset().y);
    EXPECT_GT(middle, table->minContainerOffset().y);
    // 0.55 s in all, after which the table must rest exactly at the end that shows icon 0.
    step(0.3);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(list->getListMinContentOffset(), table->minContainerOffset());
}

TEST_F(QuibListViewTest, AHorizontalRollRunsTheOtherWay) {
    TestList* list = makeList(LIST_DIRECTION_HORIZONTAL);
    list->fill(10, "test_icon80.png", "test_icon", 0, LIST_DIRECTION_HORIZONTAL);
    engine::TableView* table = list->getTableView();
    list->onRunEndSlideStart();
    // In a horizontal list the last icons show at the minimum offset and the first at the maximum,
    // the reverse of the vertical one, so start and end change places.
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    EXPECT_NE(table->cellAtIndex(9), nullptr);
    step(0.55);
    EXPECT_EQ(table->getContentOffset(), table->maxContainerOffset());
    EXPECT_NE(table->cellAtIndex(0), nullptr);
}

}  // namespace
