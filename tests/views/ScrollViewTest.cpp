/*
 * Checks a vertical scroll view's offset range, dragging, touch claims and clipping. The fixture
 * puts a 200 x 300 view at (50, 100), covering window x 50..250 and y 100..400, over content 1000
 * high. The offset is the container's position: y 0 shows the bottom of the content and y -700 its
 * top. Touches go straight to the view's onTouch methods, as an owner would pass them, except in
 * the test that sends them through the event dispatcher.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewDelegate.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Touch.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

struct Counter : ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

// A solid box, to see where content lands on the canvas.
struct Box : Node {
    Color4B color;
    static Box* create(Size size, Color4B color) {
        Box* b = createObject<Box>();
        b->setContentSize(size);
        b->color = color;
        return b;
    }
    // Leaves out the opacity it is given, so a pixel can be compared exactly with the box's
    // colour.
    void draw(Renderer& r, const AffineTransform& t, float alpha) override {
        r.drawRect(getContentSize(), t, color);
    }
};

class ScrollViewTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        view = ScrollView::create(Size(200, 300));
        view->setDirection(ScrollView::Direction::Vertical);
        view->setPosition(50, 100);
        view->setContentSize(Size(200, 1000));
        // The view is given the address of a fixture member, which lives until after TearDown has
        // reset the director.
        view->setDelegate(&counter);
        scene->addChild(view);
    }

    // Moves in four equal steps. The start must lie inside the view, or the touch is not claimed
    // and the drag ends there with a failure.
    void drag(Vec2 from, Vec2 to) {
        Touch touch(1, from);
        ASSERT_TRUE(view->onTouchBegan(&touch));
        for (int i = 1; i <= 4; ++i) {
            touch.moveTo(from + (to - from) * (i / 4.0f));
            view->onTouchMoved(&touch);
        }
        view->onTouchEnded(&touch);
    }

    ScrollView* view = nullptr;
    Counter counter;
};

TEST_F(ScrollViewTest, SizesAndOffsetRange) {
    EXPECT_EQ(view->getViewSize(), Size(200, 300));
    EXPECT_EQ(view->getContentSize(), Size(200, 1000));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(200, 1000));
    // As a node its box is the view.
    EXPECT_EQ(static_cast<Node*>(view)->getContentSize(), Size(200, 300));
    // View size less content size: 300 - 1000 = -700. Widening the content to 500 below opens the
    // x range too, to 200 - 500 = -300.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -700));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    view->setContentSize(Size(500, 1000));
    EXPECT_EQ(view->minContainerOffset(), Vec2(-300, -700));
}

TEST_F(ScrollViewTest, SetContentOffsetAtOnceClampsAndTellsTheDelegate) {
    struct Case {
        Vec2 asked, got;
    };
    // The last case asks for x 30 and gets 0, because content as wide as the view has no room
    // sideways.
    for (const Case& c : {Case{{0, -700}, {0, -700}}, Case{{0, -350}, {0, -350}}, Case{{0, -900}, {0, -700}},
                          Case{{0, 40}, {0, 0}}, Case{{30, -10}, {0, -10}}}) {
        const int before = counter.scrolls;
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.got);
        EXPECT_EQ(view->getContainer()->getPosition(), c.got);
        EXPECT_EQ(counter.scrolls, before + 1);
    }
}

TEST_F(ScrollViewTest, DraggingFollowsTheFingerAlongItsDirectionAndStopsAtTheEnds) {
    view->setContentOffset(view->minContainerOffset());
    drag({100, 150}, {160, 350});  // up 200, sideways 60
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));
    EXPECT_TRUE(view->isTouchMoved());
    // Three drags of 240 go from -500 to -260 and -20, and the third is cut off at 0 instead of
    // reaching 220.
    for (int i = 0; i < 3; ++i) drag({100, 150}, {100, 390});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));  // no bounce past the end
    // Reversing at the end moves back at once.
    Touch touch(1, {100, 300});
    ASSERT_TRUE(view->onTouchBegan(&touch));
    touch.moveTo({100, 390});
    view->onTouchMoved(&touch);
    // The 90 pushed past the end are not stored up: 390 to 290 moves the content by the full -100.
    // Measured from the touch's start at 300, it would be only -10.
    touch.moveTo({100, 290});
    view->onTouchMoved(&touch);
    view->onTouchEnded(&touch);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
}

TEST_F(ScrollViewTest, SmallContentCannotScroll) {
    // Shorter than the view, so the offset is 300 - 120 = 180, and a drag of 200 cannot change it.
    view->setContentSize(Size(100, 120));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 180));  // top edge on the view's top
    drag({100, 150}, {100, 350});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 180));
}

TEST_F(ScrollViewTest, TouchesOutsideOrWhileHiddenAreNotClaimed) {
    Touch outside(1, {49, 200});
    EXPECT_FALSE(view->onTouchBegan(&outside));
    view->setVisible(false);
    Touch inside(1, {60, 200});
    EXPECT_FALSE(view->onTouchBegan(&inside));
    // Shown again first, so that the refusal below can come only from touch being disabled.
    view->setVisible(true);
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->onTouchBegan(&inside));
}

TEST_F(ScrollViewTest, HasNoListenerOfItsOwn) {
    // Touches reach the view only through its owner: a drag on the window alone moves nothing.
    view->setContentOffset(view->minContainerOffset());
    // Starts at the lowest offset, where an upward drag has room to move the content, so an
    // unchanged offset means that the touch never arrived.
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    input->touchBegan(1, {100, 150});
    for (float y = 170; y <= 350; y += 20) input->touchMoved(1, {100, y});
    input->touchEnded(1, {100, 350});
    EXPECT_EQ(view->getContentOffset(), view->minContainerOffset());
    EXPECT_FALSE(view->isTouching());
}

TEST_F(ScrollViewTest, ClipsItsContentToTheViewRectangle) {
    ASSERT_TRUE(SoftwareCanvas::initVideo());
    SoftwareCanvas canvas(400, 500);
    ASSERT_TRUE(canvas.ok());
    Director::getInstance()->setRenderer(&canvas.renderer());
    // Content far larger than the view, and a second box just above the view.
    view->getContainer()->addChild(Box::create(Size(400, 1000), Color4B(255, 0, 0, 255)));
    Box* above = Box::create(Size(200, 100), Color4B(0, 255, 0, 255));
    above->setPosition(0, 300);  // window y 400..500
    view->getContainer()->addChild(above);
    // With the offset at (0, 0), a container point lies at window (50, 100) plus its own position,
    // which the pixel checks below count on.
    view->setContentOffset(view->maxContainerOffset());
    Director::getInstance()->drawScene();
    RefPtr<Image> shot(canvas.readPixels());
    // The canvas is local to this test, so the director lets go of its renderer before the canvas
    // is destroyed.
    Director::getInstance()->setRenderer(nullptr);
    ASSERT_TRUE(shot && !shot->empty());
    // Window (x, y) y-up -> image row 500 - 1 - y.
    auto at = [&](int x, int y) { return shot->getPixel(x, 499 - y); };
    EXPECT_EQ(at(51, 101), Color4B(255, 0, 0, 255));   // inside, bottom-left
    EXPECT_EQ(at(248, 398), Color4B(255, 0, 0, 255));  // inside, top-right
    EXPECT_EQ(at(260, 200), Color4B(0, 0, 0, 255));    // content reaches x 450: clipped
    EXPECT_EQ(at(100, 90), Color4B(0, 0, 0, 255));     // below the view
    EXPECT_EQ(at(100, 420), Color4B(0, 0, 0, 255));    // the green box lies above the view
    EXPECT_EQ(at(40, 200), Color4B(0, 0, 0, 255));
}

}  // namespace
