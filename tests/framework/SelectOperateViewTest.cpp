/*
 * Drives the selection frame with simulated touches and checks what they do to the decoration it
 * hangs on. The fixture builds a chain of scene, nail, decoration and frame, and the touch helpers
 * shift points from nail space into the window before handing them to the dispatcher. A touch that
 * starts on the decoration drags it, one that starts beside it scales and turns it, and a short
 * one closes the frame. Since a gesture may close the frame or remove the decoration, tests that
 * go on afterwards ask the manager for a new frame first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "framework/SelectOperateManager.h"
#include "framework/SelectOperateView.h"

using namespace engine;

namespace {

// The nail-art stage's box around the big nail.
const Vec2 kLeftBottom(-57.36f, -103.96f);
const Vec2 kRightTop(68.11f, 76.17f);
// Where the nail's origin (and the decoration's position P) is drawn.
const Vec2 kNail(384, 512);
// The round trip of an edge through window space may land a rounding step inside.
constexpr float kRounding = 0.001f;

class SelectOperateViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->setWinSize(Size(768, 1024));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        nail = Node::create();
        nail->setPosition(kNail);
        scene->addChild(nail);
        decoration = Node::create();
        decoration->setContentSize(Size(40, 40));
        decoration->setAnchorPoint({0.5f, 0.5f});
        // The decoration stays at the nail's origin with a centred anchor, so P is drawn exactly
        // at kNail and its 40 x 40 area reaches 20 to each side.
        nail->addChild(decoration);
        frame = SelectOperateManager::getInstance()->addSelectOperate(decoration, kLeftBottom, kRightTop);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        SelectOperateManager::getInstance()->removeSelectOperate();
        Director::getInstance()->reset();
    }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // A gesture in nail space: down at the first point, through the others, up at the last.
    static void gesture(const std::vector<Vec2>& points) {
        // The list must hold at least one point, since front() and back() are undefined on an
        // empty vector.
        dispatcher()->touchBegan(1, kNail + points.front());
        for (size_t i = 1; i < points.size(); ++i) dispatcher()->touchMoved(1, kNail + points[i]);
        dispatcher()->touchEnded(1, kNail + points.back());
    }
    // Down and moves, without lifting.
    static void press(const std::vector<Vec2>& points) {
        dispatcher()->touchBegan(1, kNail + points.front());
        for (size_t i = 1; i < points.size(); ++i) dispatcher()->touchMoved(1, kNail + points[i]);
    }
    bool frameOpen() const { return frame->getParent() == decoration; }

    Scene* scene = nullptr;
    Node* nail = nullptr;
    Node* decoration = nullptr;
    SelectOperateView* frame = nullptr;
};

TEST_F(SelectOperateViewTest, TheAngleIsClockwiseFromTheRightFromZeroTo360) {
    struct Case {
        Vec2 point;
        float degrees;
    };
    // The y axis points up, so a point straight below the centre is a quarter turn clockwise, 90,
    // and one to the upper right is 315 rather than 45.
    const Case cases[] = {{{10, 0}, 0},   {{0, -10}, 90},  {{-10, 0}, 180},
                          {{0, 10}, 270}, {{10, -10}, 45}, {{10, 10}, 315}};
    for (const Case& c : cases)
        EXPECT_NEAR(SelectOperateView::angleAbout({5, 5}, Vec2(5, 5) + c.point), c.degrees, 1e-3)
            << c.point.x << "," << c.point.y;
}

TEST_F(SelectOperateViewTest, ATouchEndingWithin30PixelsOfItsStartClosesTheFrame) {
    // The limit holds for each axis separately: 30 on both axes still closes, although the
    // straight distance is about 42, while 31 on one axis alone does not.
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"tap on the decoration", {{5, 5}, {5, 5}}, true},
        {"tap beside it", {{50, -50}, {52, -48}}, true},
        {"decoration moved by 20", {{0, 0}, {10, 0}, {20, 0}}, true},
        {"30 on both axes", {{50, 50}, {80, 80}}, true},
        {"31 across", {{50, 50}, {81, 50}}, false},
        {"31 up on the decoration", {{0, 0}, {0, 31}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases leave the decoration moved, scaled or turned and may have closed the
        // frame, so each case starts from the same state with a new frame.
        decoration->setPosition(0, 0);
        decoration->setScale(1);
        decoration->setRotation(0);
        frame = SelectOperateManager::getInstance()->addSelectOperate(decoration, kLeftBottom, kRightTop);
        gesture(c.points);
        EXPECT_EQ(!frameOpen(), c.closes);
        EXPECT_EQ(SelectOperateManager::getInstance()->getCurrent() == nullptr, c.closes);
        // Closing takes away only the frame; the decoration stays on the nail.
        EXPECT_EQ(decoration->getParent(), nail);
    }
}

TEST_F(SelectOperateViewTest, ADecorationDraggedToTheEdgeIsHiddenStaysHiddenAndGoesWhenLifted) {
    press({{0, 0}, {30, 10}});
    EXPECT_EQ(decoration->getPosition(), Vec2(30, 10));
    EXPECT_TRUE(decoration->isVisible());
    dispatcher()->touchMoved(1, kNail + Vec2(kRightTop.x + kRounding, 10));
    EXPECT_FALSE(decoration->isVisible());
    dispatcher()->touchMoved(1, kNail + Vec2(0, 0));  // back inside: still hidden
    EXPECT_FALSE(decoration->isVisible());
    // Lifting takes the decoration off the nail, so this reference keeps it alive for the checks
    // that follow.
    RefPtr<Node> watch(decoration);
    // The finger lifts exactly where it went down, which would otherwise count as a tap; for a
    // hidden decoration, removal takes precedence.
    dispatcher()->touchEnded(1, kNail);
    EXPECT_EQ(decoration->getParent(), nullptr);
    EXPECT_EQ(frame->getParent(), decoration) << "the frame goes with its decoration";
    EXPECT_EQ(SelectOperateManager::getInstance()->getCurrent(), nullptr);
}

TEST_F(SelectOperateViewTest, EachEdgeOfTheBoxHides) {
    const Vec2 edges[] = {{kLeftBottom.x - kRounding, 0},
                          {kRightTop.x + kRounding, 0},
                          {0, kLeftBottom.y - kRounding},
                          {0, kRightTop.y + kRounding}};
    for (const Vec2& edge : edges) {
        // The previous edge left the decoration hidden, and the check below would pass without
        // testing anything if it stayed so.
        decoration->setVisible(true);
        press({{0, 0}, edge});
        EXPECT_FALSE(decoration->isVisible()) << edge.x << "," << edge.y;
        dispatcher()->touchCancelled(1, kNail + edge);  // a cancel ends like a lift
        EXPECT_EQ(decoration->getParent(), nullptr);
        nail->addChild(decoration);
        decoration->setPosition(0, 0);
        frame = SelectOperateManager::getInstance()->addSelectOperate(decoration, kLeftBottom, kRightTop);
    }
}

TEST_F(SelectOperateViewTest, PullingAndPushingScalesFromTheStartScaleWithinHalfAndDouble) {
    struct Case {
        float startScale, pullTo;  // the touch starts 40 to the right of P and moves along the ray
        float scale;
    };
    // The scale is the start scale times pullTo / 40, held between 0.5 and 2. For example, 1.6 *
    // 60 / 40 = 2.4 is cut to 2, and 0.8 * 20 / 40 = 0.4 is raised to 0.5.
    const Case cases[] = {
        {1, 120, 2.0f}, {1, 60, 1.5f}, {1, 4, 0.5f}, {1, 30, 0.75f}, {1.6f, 60, 2.0f}, {0.8f, 20, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pullTo);
        decoration->setScale(c.startScale);
        press({{40, 0}, {c.pullTo, 0}});
        EXPECT_NEAR(decoration->getScale(), c.scale, 1e-5);
        EXPECT_NEAR(decoration->getRotation(), 0, 1e-3);
        EXPECT_EQ(decoration->getPosition(), Vec2(0, 0));
        dispatcher()->touchEnded(1, kNail + Vec2(c.pullTo, 0));
        // Pulls of at most 30, such as 40 to 60, have closed the frame and longer ones have not;
        // asking again gives the next case a new frame either way.
        frame = SelectOperateManager::getInstance()->addSelectOperate(decoration, kLeftBottom, kRightTop);
    }
}

TEST_F(SelectOperateViewTest, TheLargerRatioWinsAndAnAxisWithoutStartDistanceIsLeftOut) {
    press({{30, 40}, {90, 60}});  // x 3 times, y 1.5 times
    // The larger ratio, 90 / 30 = 3, wins over 60 / 40 = 1.5 and is then cut to the upper limit of
    // 2.
    EXPECT_NEAR(decoration->getScale(), 2.0f, 1e-5);
    dispatcher()->touchMoved(1, kNail + Vec2(45, 20));  // x 1.5, y 0.5
    // Ratios are taken from where the touch began, not from the previous move: 45 / 30 = 1.5,
    // where 45 / 90 would have shrunk it.
    EXPECT_NEAR(decoration->getScale(), 1.5f, 1e-5);
    dispatcher()->touchEnded(1, kNail + Vec2(45, 20));  // a tap: it closes the frame

    decoration->setScale(1);
    frame = SelectOperateManager::getInstance()->addSelectOperate(decoration, kLeftBottom, kRightTop);
    press({{0, 40}, {200, 50}});  // no x distance at the start: only y counts
    // The x ratio would divide by zero, so only 50 / 40 = 1.25 is used.
    EXPECT_NEAR(decoration->getScale(), 1.25f, 1e-5);
}

TEST_F(SelectOperateViewTest, EachTurnStartsAgainFromTheUnrotatedDecoration) {
    // From the upper left to the upper right about P: a quarter turn clockwise.
    gesture({{-40, 40}, {0, 56}, {40, 40}});
    // The start lies at 225 degrees and the end at 315, and the difference of 90 becomes the
    // rotation.
    EXPECT_NEAR(decoration->getRotation(), 90, 1e-3);
    // Both ends are 40 away from P on each axis, so turning alone leaves the scale at 1.
    EXPECT_NEAR(decoration->getScale(), 1, 1e-5);
    ASSERT_TRUE(frameOpen());
    // Touched again where that gesture ended: the first move goes back to 0.
    press({{40, 40}, {44, 44}});
    // Both points lie on the same ray at 315 degrees, so the turn is 0, and it replaces the
    // earlier 90 instead of adding to it.
    EXPECT_NEAR(decoration->getRotation(), 0, 1e-3);
}

TEST_F(SelectOperateViewTest, TheFrameClaimsTouchesSoTheViewsBelowDoNotGetThem) {
    int below = 0;
    class Below : public QuibBaseView {
    public:
        QUIB_CREATE_FUNC(Below)
        bool onTouchBegan(Touch*, Event*) override {
            ++*count;
            return true;
        }
        // Must be set before the first touch arrives, because onTouchBegan dereferences it
        // unchecked.
        int* count = nullptr;
    };
    Below* view = Below::create();
    view->count = &below;
    // The negative order puts this view beneath the nail's branch, so the frame is offered the
    // touch first.
    scene->addChild(view, -1);
    // The point is far outside both the decoration and the box, which shows that the frame claims
    // touches there too.
    gesture({{300, 300}, {300, 300}});
    EXPECT_EQ(below, 0);
    // Closed by that tap: now the touch goes through.
    gesture({{300, 300}, {300, 300}});
    EXPECT_EQ(below, 1);
}

}  // namespace
