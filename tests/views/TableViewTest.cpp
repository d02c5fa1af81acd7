#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "engine/Touch.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

// A cell that logs when it leaves the scene.
struct LoggedCell : TableViewCell {
    std::vector<std::string>* log = nullptr;
    void onExit() override {
        if (log) log->push_back("exit " + std::to_string(getIdx()));
        TableViewCell::onExit();
    }
};

// A list of `count` slots of `slot` height (or width), recording what the table asks.
struct Source : TableViewDataSource, TableViewDelegate {
    long count = 10;
    float slot = 100;
    std::vector<long> asked;
    std::vector<long> taps;
    std::vector<std::string> log;
    int scrolls = 0;

    long numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView* table, long) override {
        return table->getDirection() == ScrollView::Direction::Horizontal ? Size(slot, 50) : Size(50, slot);
    }
    TableViewCell* tableCellAtIndex(TableView*, long idx) override {
        asked.push_back(idx);
        auto* cell = createObject<LoggedCell>();
        cell->log = &log;
        cell->setContentSize(Size(50, slot));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { taps.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

class TableViewTest : public testsupport::SceneTest {
protected:
    // A 50 x 300 vertical table at window (100, 200).
    TableView* makeTable(ScrollView::Direction direction = ScrollView::Direction::Vertical) {
        TableView* t = TableView::create(&source, direction == ScrollView::Direction::Horizontal ? Size(300, 50)
                                                                                                  : Size(50, 300));
        t->setDirection(direction);
        t->setDelegate(&source);
        t->setPosition(100, 200);
        scene->addChild(t);
        return t;
    }
    // Window y of the top edge of a live cell.
    float cellTop(TableView* t, long idx) {
        TableViewCell* c = t->cellAtIndex(idx);
        return c ? c->convertToWorldSpace(Vec2(0, source.slot)).y : -1;
    }
    std::vector<long> liveIndices(TableView* t) {
        std::vector<long> out;
        for (long i = 0; i < t->numberOfCells(); ++i)
            if (t->cellAtIndex(i)) out.push_back(i);
        return out;
    }
    void drag(TableView* t, Vec2 from, Vec2 to, int steps = 5) {
        Touch touch(1, from);
        ASSERT_TRUE(t->onTouchBegan(&touch));
        for (int i = 1; i <= steps; ++i) {
            touch.moveTo(from + (to - from) * (float(i) / float(steps)));
            t->onTouchMoved(&touch);
        }
        t->onTouchEnded(&touch);
    }

    Source source;
};

TEST_F(TableViewTest, FillsTopDownWithIndexZeroAtTheTop) {
    TableView* t = makeTable();  // loads on entering the scene
    EXPECT_EQ(t->getContentOffset(), t->minContainerOffset());
    EXPECT_EQ(t->minContainerOffset(), Vec2(0, 300 - 1000));
    EXPECT_EQ(t->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(liveIndices(t), (std::vector<long>{0, 1, 2}));
    EXPECT_FLOAT_EQ(cellTop(t, 0), 500);  // the view's top edge
    EXPECT_FLOAT_EQ(cellTop(t, 1), 400);
    EXPECT_FLOAT_EQ(cellTop(t, 2), 300);
    EXPECT_EQ(t->cellAtIndex(1)->getIdx(), 1);

    t->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
    EXPECT_EQ(liveIndices(t), (std::vector<long>{0, 1, 2}));
    EXPECT_FLOAT_EQ(cellTop(t, 0), 300);  // index 0 at the bottom
}

TEST_F(TableViewTest, ShortContentSitsAtTheTop) {
    source.count = 2;
    TableView* t = makeTable();
    EXPECT_EQ(t->minContainerOffset(), t->maxContainerOffset());
    EXPECT_FLOAT_EQ(cellTop(t, 0), 500);
    // Nothing to scroll.
    drag(t, {120, 300}, {120, 450});
    EXPECT_FLOAT_EQ(cellTop(t, 0), 500);
}

TEST_F(TableViewTest, HorizontalRunsLeftToRight) {
    TableView* t = makeTable(ScrollView::Direction::Horizontal);
    EXPECT_EQ(liveIndices(t), (std::vector<long>{0, 1, 2}));
    EXPECT_FLOAT_EQ(t->cellAtIndex(0)->convertToWorldSpace({0, 0}).x, 100);
    EXPECT_FLOAT_EQ(t->cellAtIndex(2)->convertToWorldSpace({0, 0}).x, 300);
    EXPECT_EQ(t->minContainerOffset(), Vec2(300 - 1000, 0));
    drag(t, {350, 220}, {150, 220});  // finger to the left: later cells come in
    EXPECT_FLOAT_EQ(t->getContentOffset().x, -200);
    EXPECT_EQ(liveIndices(t), (std::vector<long>{2, 3, 4}));
}

TEST_F(TableViewTest, TapWithoutScrollReportsTheCellUnderTheFinger) {
    TableView* t = makeTable();
    Touch touch(1, {120, 350});  // in the slot of index 1 (window y 300..400)
    ASSERT_TRUE(t->onTouchBegan(&touch));
    EXPECT_EQ(t->getTouchedCell(), t->cellAtIndex(1));
    touch.moveTo({124, 355});  // a wobble inside the slop is still a tap
    t->onTouchMoved(&touch);
    t->onTouchEnded(&touch);
    EXPECT_EQ(source.taps, (std::vector<long>{1}));
    EXPECT_EQ(t->getTouchedCell(), nullptr);
    EXPECT_FALSE(t->isTouching());
}

TEST_F(TableViewTest, ScrollReportsNoTapAndMovesAlongTheFinger) {
    TableView* t = makeTable();
    const Vec2 start = t->getContentOffset();
    drag(t, {120, 250}, {180, 400});  // up 150, sideways 60
    EXPECT_TRUE(source.taps.empty());
    EXPECT_EQ(t->getContentOffset(), start + Vec2(0, 150));  // vertical only
    EXPECT_EQ(liveIndices(t), (std::vector<long>{1, 2, 3, 4}));
}

TEST_F(TableViewTest, CellsLeavingGetOnExitAndReturnThroughTheDataSource) {
    TableView* t = makeTable();
    TableViewCell* first = t->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    source.asked.clear();
    t->setContentOffset(t->minContainerOffset() + Vec2(0, 350));  // slots 3.5 .. 6.5 in sight
    EXPECT_EQ(liveIndices(t), (std::vector<long>{3, 4, 5, 6}));
    EXPECT_EQ(source.log, (std::vector<std::string>{"exit 0", "exit 1", "exit 2"}));
    EXPECT_EQ(source.asked, (std::vector<long>{3, 4, 5, 6}));
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getIdx(), TableViewCell::kInvalidIndex);

    source.asked.clear();
    t->setContentOffset(t->minContainerOffset());
    EXPECT_EQ(source.asked, (std::vector<long>{0, 1, 2}));
    EXPECT_TRUE(t->cellAtIndex(0)->isRunning());
    EXPECT_FLOAT_EQ(cellTop(t, 0), 500);
    // The cells that left are there for the data source to take again.
    EXPECT_NE(t->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, DraggingPastEitherEndClamps) {
    TableView* t = makeTable();
    drag(t, {120, 450}, {120, 210});  // pull the top down: already at the start
    EXPECT_EQ(t->getContentOffset(), t->minContainerOffset());
    for (int i = 0; i < 6; ++i) drag(t, {120, 210}, {120, 490});
    EXPECT_EQ(t->getContentOffset(), t->maxContainerOffset());
    EXPECT_EQ(liveIndices(t), (std::vector<long>{7, 8, 9}));
    t->setContentOffset({0, 5000});
    EXPECT_EQ(t->getContentOffset(), t->maxContainerOffset());
}

TEST_F(TableViewTest, ClaimsABeganOnlyInsideItsVisibleView) {
    TableView* t = makeTable();
    struct Case {
        Vec2 point;
        bool claimed;
    };
    for (const Case& c : {Case{{100, 200}, true}, Case{{150, 500}, true}, Case{{99, 300}, false},
                          Case{{120, 501}, false}, Case{{151, 300}, false}}) {
        Touch touch(1, c.point);
        EXPECT_EQ(t->onTouchBegan(&touch), c.claimed) << c.point.x << "," << c.point.y;
        t->onTouchCancelled(&touch);
    }
    Node* parent = Node::create();
    scene->addChild(parent);
    t->retain();
    t->removeFromParentAndCleanup(false);
    parent->addChild(t);
    t->release();
    parent->setVisible(false);
    Touch hidden(1, {120, 300});
    EXPECT_FALSE(t->onTouchBegan(&hidden));
    parent->setVisible(true);
    EXPECT_TRUE(t->onTouchBegan(&hidden));
    // A second finger is not taken while the first is down.
    Touch second(2, {120, 300});
    EXPECT_FALSE(t->onTouchBegan(&second));
}

TEST_F(TableViewTest, OwnerCanEndTheTouchWithoutATap) {
    TableView* t = makeTable();
    {
        Touch touch(1, {120, 350});
        ASSERT_TRUE(t->onTouchBegan(&touch));
        t->clearTouchedCell();  // the owner took the touch over (a drag out of the list)
        t->onTouchEnded(&touch);
    }
    {
        Touch touch(1, {120, 350});
        ASSERT_TRUE(t->onTouchBegan(&touch));
        t->abortTouch();
        const Vec2 before = t->getContentOffset();
        touch.moveTo({120, 450});
        t->onTouchMoved(&touch);  // no longer its touch: no scroll
        t->onTouchEnded(&touch);
        EXPECT_EQ(t->getContentOffset(), before);
    }
    {
        Touch touch(1, {120, 350});
        ASSERT_TRUE(t->onTouchBegan(&touch));
        t->onTouchCancelled(&touch);
        t->onTouchEnded(&touch);
    }
    EXPECT_TRUE(source.taps.empty());
}

TEST_F(TableViewTest, AnimatedOffsetGlidesOverItsDuration) {
    TableView* t = makeTable();
    const Vec2 from = t->minContainerOffset(), to = t->maxContainerOffset();
    t->setContentOffset(to);
    t->setContentOffsetInDuration(from, 0.5f);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_NEAR(t->getContentOffset().y, (from.y + to.y) / 2, 1.0f);
    EXPECT_TRUE(t->isAnimatingScroll());
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_EQ(t->getContentOffset(), from);
    EXPECT_FALSE(t->isAnimatingScroll());
    EXPECT_EQ(liveIndices(t), (std::vector<long>{0, 1, 2}));

    // A finger stops a glide where it is.
    t->setContentOffset(to, true);
    frame();
    Touch touch(1, {120, 300});
    ASSERT_TRUE(t->onTouchBegan(&touch));
    const Vec2 held = t->getContentOffset();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(t->getContentOffset(), held);
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetClampedToTheNewContent) {
    TableView* t = makeTable();
    t->setContentOffset(t->maxContainerOffset());  // showing 7..9
    source.count = 5;
    t->reloadData();
    EXPECT_EQ(t->numberOfCells(), 5);
    EXPECT_EQ(t->getContentOffset(), t->maxContainerOffset());
    EXPECT_EQ(liveIndices(t), (std::vector<long>{2, 3, 4}));
    source.count = 0;
    t->reloadData();
    EXPECT_EQ(t->liveCellCount(), 0u);
    Touch touch(1, {120, 300});
    ASSERT_TRUE(t->onTouchBegan(&touch));
    EXPECT_EQ(t->getTouchedCell(), nullptr);
    t->onTouchEnded(&touch);
    EXPECT_TRUE(source.taps.empty());
}

TEST_F(TableViewTest, ScaledTableMapsTouchesThroughItsTransform) {
    TableView* t = makeTable();
    t->setScale(2);  // now 100 x 600 on the window, from (100, 200)
    Touch touch(1, {150, 450});  // window y 400..600 is index 1
    ASSERT_TRUE(t->onTouchBegan(&touch));
    EXPECT_EQ(t->getTouchedCell(), t->cellAtIndex(1));
    touch.moveTo({150, 650});  // 200 window px = 100 table units
    t->onTouchMoved(&touch);
    t->onTouchEnded(&touch);
    EXPECT_EQ(t->getContentOffset(), t->minContainerOffset() + Vec2(0, 100));
    EXPECT_GT(source.scrolls, 0);
}

TEST_F(TableViewTest, DrivenThroughAnOwnersListenerFromTheDispatcher) {
    TableView* t = makeTable();
    // The owner's listener ahead of the scene graph, forwarding everything.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [t](Touch* touch, Event*) { return t->onTouchBegan(touch); };
    listener->onTouchMoved = [t](Touch* touch, Event*) { t->onTouchMoved(touch); };
    listener->onTouchEnded = [t](Touch* touch, Event*) { t->onTouchEnded(touch); };
    listener->onTouchCancelled = [t](Touch* touch, Event*) { t->onTouchCancelled(touch); };
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    input->addEventListenerWithFixedPriority(listener, -1);

    input->touchBegan(3, {120, 450});  // index 0
    input->touchEnded(3, {121, 451});
    input->touchBegan(4, {120, 250});
    for (float y = 260; y <= 400; y += 20) input->touchMoved(4, {120, y});
    input->touchEnded(4, {120, 400});
    input->touchBegan(5, {120, 450});
    input->cancelAllTouches();
    EXPECT_EQ(source.taps, (std::vector<long>{0}));
    EXPECT_EQ(t->getContentOffset(), t->minContainerOffset() + Vec2(0, 150));
    EXPECT_FALSE(t->isTouching());
}

}  // namespace
