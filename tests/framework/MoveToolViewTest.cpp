/*
 * Drives a shelf of tool pages with one simulated finger and checks where the row stands, which
 * page is current and what the dots show. makeShelf puts page p at x (p - 1) * 768 inside the row,
 * so page p is in view when the row's x is (1 - p) * 768. The tests touch through the event
 * dispatcher, then step the clock so that the row's slide can end before its position is read. The
 * shelf's `log` and `pagesDecoded` tell whether a touch ended as a tap, a drag or a page turn.
 */
#include "framework/MoveToolView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ListsFixture.h"
#include "TestShelves.h"
#include "engine/Sprite.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;
using liststest::TestPagedShelf;

namespace {

class MoveToolViewTest : public liststest::ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        // Comes after the base set-up, which adds the temporary picture folder to the search
        // paths.
        picture("test_tool.png", 80, 80);
    }
    // `pages` pages a window width apart, each with one tool "pen<i>" at (384, 450),
    // and the paging area "bg" along the bottom; in the scene, on `current`.
    TestPagedShelf* makeShelf(int pages, int current = 1, float uiScale = 1) {
        // The fixture keeps a plain pointer: the scene owns the shelf from addChild on, so nothing
        // may use it after removeFromParent until makeShelf has run again.
        shelf = TestPagedShelf::create();
        shelf->getUINode()->setScale(uiScale);
        for (int i = 1; i <= pages; ++i) {
            Node* page = shelf->group("tool" + std::to_string(i), Vec2(float(i - 1) * 768, 0));
            TestPagedShelf::tool(page, "pen" + std::to_string(i), {384, 450});
        }
        shelf->area("bg", Rect(0, 0, 768, 300));
        shelf->setMaxPage(pages);
        shelf->setCurrentPage(current);
        // Equal to the current page, so no page change is pending when a test starts.
        shelf->setLastPage(current);
        QuibMainLayer::getInstance()->addChild(shelf);
        return shelf;
    }
    Node* row() const { return shelf->getToolNode(); }
    std::vector<Node*> dots() const { return shelf->getPageDots()->getChildren(); }

    TestPagedShelf* shelf = nullptr;
};

TEST_F(MoveToolViewTest, TheFirstPlacementRollsFromTheLastPageToTheCurrentOne) {
    makeShelf(3);
    shelf->onInitPage(false);
    // Page 3 is in view at first: (1 - 3) * 768 = -1536.
    EXPECT_FLOAT_EQ(row()->getPositionX(), -1536);
    // After 0.3 s the row must be under way, after 0.6 s in all it must have arrived.
    step(0.3);
    EXPECT_GT(row()->getPositionX(), -1536);
    EXPECT_LT(row()->getPositionX(), 0);
    step(0.3);
    EXPECT_FLOAT_EQ(row()->getPositionX(), 0);
    EXPECT_TRUE(shelf->pagesDecoded.empty()) << "the page did not change";
}

TEST_F(MoveToolViewTest, OneDotAPageCentredAlongTheBottomAtTheWindowScale) {
    for (engine::Size window : {engine::Size(768, 1024), engine::Size(1080, 1920)}) {
        SCOPED_TRACE(window.width);
        engine::Director::getInstance()->setWinSize(window);
        // 1 for 768 x 1024; for 1080 x 1920 the smaller of 1.40625 and 1.875, so 1.40625.
        const float scale = std::min(window.width / 768, window.height / 1024);
        makeShelf(3, 2);
        shelf->onInitPage(true);
        ASSERT_EQ(shelf->getPageDots()->getParent(), shelf);
        ASSERT_EQ(dots().size(), 3u);
        const float step = 1.5f * 20 * scale;  // the dots are 20 x 20
        for (int i = 0; i < 3; ++i) {
            Node* dot = dots()[size_t(i)];
            EXPECT_EQ(dot->getPictureFile(), i == 1 ? "common/page_c.png" : "common/page_n.png");
            EXPECT_FLOAT_EQ(dot->getScale(), scale);
            // The strip of three steps is centred. In the 768 window a step is 30, so the dots
            // stand at x 339, 369 and 399, and at y 15.
            EXPECT_NEAR(dot->getPositionX(), step * float(i) + (window.width - step * 3) / 2, 1e-3);
            EXPECT_NEAR(dot->getPositionY(), 0.75f * 20 * scale, 1e-3);
        }
        // Drawn again, not added to.
        shelf->onInitPage(true);
        EXPECT_EQ(dots().size(), 3u);
        shelf->onPageTrue(false);
        EXPECT_FALSE(shelf->getPageDots()->isVisible());
        shelf->onPageTrue(true);
        EXPECT_TRUE(shelf->getPageDots()->isVisible());
        shelf->removeFromParent();
    }
}

TEST_F(MoveToolViewTest, ASwipeOfMoreThanASeventhTurnsOnePageWithinTheRow) {
    struct Case {
        int from;
        float dx;
        int to;
    };
    // A seventh of 768 is about 109.7.
    const Case cases[] = {
        {1, 200, 1}, {1, -200, 2}, {1, -600, 2}, {2, 200, 1}, {2, -200, 3},
        {3, -200, 3}, {2, 100, 2}, {2, -100, 2}, {2, 110, 1},
    };
    // 100 is short of a seventh and stays, 110 turns. -600 still turns a single page, and a swipe
    // past either end of the row leaves the page as it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.from << ", dx " << c.dx);
        makeShelf(3, c.from);
        // y 150 lies inside "bg", which reaches up to 300, and below the tool around y 450.
        const Vec2 start(380, 150);  // on "bg"
        dragAlong(start, start + Vec2(c.dx, 0));
        EXPECT_EQ(shelf->getCurrentPage(), c.to);
        // A page is reported once when it changes and not at all when the swipe leads back to the
        // same one.
        EXPECT_EQ(shelf->pagesDecoded, c.to == c.from ? std::vector<int>{} : std::vector<int>{c.to});
        EXPECT_EQ(shelf->getLastPage(), c.to);
        step(0.25);
        EXPECT_FLOAT_EQ(row()->getPositionX(), float(1 - c.to) * 768);
        EXPECT_TRUE(shelf->log.empty()) << "\"bg\" is never tapped";
        shelf->removeFromParent();
    }
}

TEST_F(MoveToolViewTest, TheRowFollowsTheFingerInTheLayoutsUnits) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        makeShelf(3, 2, scale);
        const Vec2 start(380, 100);
        down(start);
        move(start + Vec2(-150, 0));
        // The finger's way is divided by the layout's scale: at 0.5, 150 window units become 300,
        // so the row stands at -1068.
        EXPECT_FLOAT_EQ(row()->getPositionX(), -150 / scale - 768);
        move(start + Vec2(40, 0));
        // Measured from where the finger went down, not from the last move: at 0.5 this gives 80 -
        // 768 = -688.
        EXPECT_FLOAT_EQ(row()->getPositionX(), 40 / scale - 768);
        up(start + Vec2(40, 0));
        shelf->removeFromParent();
    }
}

TEST_F(MoveToolViewTest, ASwipeThatStartsOnAToolPagesToo) {
    makeShelf(2);
    const Vec2 pen(384, 450);
    dragAlong(pen, pen + Vec2(-300, 0));
    EXPECT_EQ(shelf->getCurrentPage(), 2);
    // The swipe began on the tool, yet it counts neither as a click nor as a drag.
    EXPECT_TRUE(shelf->log.empty());
}

TEST_F(MoveToolViewTest, ADragStartingMidSwipePutsTheRowBackOnItsPage) {
    makeShelf(2);
    const Vec2 pen(384, 450);
    down(pen);
    move(pen + Vec2(100, 0));
    // The row follows the finger even where there is no page before the first one.
    ASSERT_FLOAT_EQ(row()->getPositionX(), 100);
    move(pen + Vec2(100, 100));  // far enough up: the tool is taken
    EXPECT_EQ(shelf->log, std::vector<std::string>{"drop-began"});
    step(0.25);
    EXPECT_FLOAT_EQ(row()->getPositionX(), 0);
    move(pen + Vec2(-300, 100));
    EXPECT_FLOAT_EQ(row()->getPositionX(), 0) << "the row stays put during the drag";
    // Lifted 300 to the left of the start, which as a swipe would have turned the page.
    up(pen + Vec2(-300, 100));
    EXPECT_EQ(shelf->getCurrentPage(), 1) << "a drag turns no page";
    EXPECT_EQ(shelf->log.back(), "drop-ended");
}

TEST_F(MoveToolViewTest, ATapOnAToolIsATapAndLeavesThePage) {
    makeShelf(2, 2);
    shelf->onInitPage(true);
    step(0.25);
    // Page 2 starts at 768 in the row and the row stands at -768, so pen2 is under the same point
    // as pen1 on page 1.
    tapAt({384, 450});
    EXPECT_EQ(shelf->log, std::vector<std::string>{"click pen2"});
    EXPECT_EQ(shelf->getCurrentPage(), 2);
}

}  // namespace
