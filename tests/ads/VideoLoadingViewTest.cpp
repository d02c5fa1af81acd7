/*
 * Drives the views around a rewarded video with simulated touches: the loading curtain, the yes/no
 * question and the fail notice. A screen that claims every touch it is offered lies underneath and
 * counts them, so a count of 0 shows that a view above took the touch first. The tests run a frame
 * between adding a view and tapping, and leaving the layer takes the view's listener away again.
 * Views that are expected to leave the layer are held in a RefPtr, so they can still be asked for
 * their state afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/VideoConfimView.h"
#include "ads/VideoFailView.h"
#include "ads/VideoLoadingView.h"
#include "ads/VideoView.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "framework/QuibBaseView.h"
#include "tests/ads/AdsFixture.h"

using adstest::AdsTest;

namespace {

// A screen that takes every touch it is offered.
class GreedyScreen : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(GreedyScreen)
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class VideoLoadingViewTest : public AdsTest {
protected:
    // The icon is known only by its picture file. Null means that no child uses it, which the
    // caller must check before use.
    engine::Node* spinnerIcon(VideoLoadingView* view) {
        for (engine::Node* child : view->getChildren())
            if (child->getPictureFile() == VideoLoadingView::kSpinnerFile) return child;
        return nullptr;
    }
};

TEST_F(VideoLoadingViewTest, NothingBelowTheCurtainHearsATap) {
    GreedyScreen* screen = GreedyScreen::create();
    // As large as the default window, so a tap at its centre lies on the screen too and would be
    // counted if the curtain let it through.
    screen->setContentSize(engine::Size(768, 1024));
    QuibMainLayer::getInstance()->addUINode(screen);
    // This reference keeps the curtain alive after removeFromParent, when its priority is read
    // once more.
    engine::RefPtr<VideoLoadingView> curtain(VideoLoadingView::create());
    QuibUiLayer::getInstance()->addChild(curtain.get());
    frame();
    EXPECT_EQ(curtain->getTouchPriority(), VideoLoadingView::kTouchPriority);

    engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
    d->touchBegan(1, {384, 512});
    d->touchEnded(1, {384, 512});
    EXPECT_EQ(screen->began, 0);

    // Gone, the screen hears again: the listener left with the view.
    curtain->removeFromParent();
    EXPECT_EQ(curtain->getTouchPriority(), 0);
    d->touchBegan(2, {384, 512});
    d->touchEnded(2, {384, 512});
    EXPECT_EQ(screen->began, 1);
}

TEST_F(VideoLoadingViewTest, TheSpinnerTurnsWithoutEndAtTheWindowCentre) {
    // Set before the view is created, since the icon is placed from the window size: half of 1080
    // x 1920 is (540, 960).
    engine::Director::getInstance()->setWinSize(engine::Size(1080, 1920));
    VideoLoadingView* curtain = VideoLoadingView::create();
    QuibUiLayer::getInstance()->addChild(curtain);
    engine::Node* icon = spinnerIcon(curtain);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 540);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 960);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.875f);  // max(1080 / 680, 1920 / 1024)

    step(1.0);
    // One full turn takes two seconds, so one second is 180 degrees; the margin of 7 allows for
    // frames that do not end exactly on the second.
    EXPECT_NEAR(icon->getRotation(), 180, 7);
    step(0.5);
    EXPECT_NEAR(icon->getRotation(), 270, 7);
    // Each turn ends back at 0 and the next one starts.
    step(1.0);
    // 2.5 s have passed: 450 degrees in all, read as about 90 because the turn began again at 0.
    // An angle that kept growing would fail here.
    float r = icon->getRotation();
    EXPECT_TRUE(r < 100) << r;
    step(20);
    // Ten turns later there is still one action, so turns follow each other and do not pile up.
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u);
}

TEST_F(VideoLoadingViewTest, TheGreyBackdropCoversTheWindow) {
    VideoLoadingView* curtain = VideoLoadingView::create();
    engine::Node* grey = nullptr;
    for (engine::Node* child : curtain->getChildren())
        if (child->getPictureFile() == "common/hui.png") grey = child;
    ASSERT_NE(grey, nullptr);
    engine::Rect box = grey->getBoundingBox();
    EXPECT_LE(box.origin.x, 0);
    EXPECT_LE(box.origin.y, 0);
    EXPECT_GE(box.origin.x + box.size.width, 768);
    EXPECT_GE(box.origin.y + box.size.height, 1024);
}

// --- the yes/no and fail views ----------------------------------------------------------------

class VideoQuestionTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        screen = GreedyScreen::create();
        screen->setContentSize(engine::Size(768, 1024));
        QuibMainLayer::getInstance()->addUINode(screen);
    }
    engine::Vec2 centreOf(engine::Node* node) const {
        const engine::Rect box = node->getBoundingBox();
        // A bounding box is in the parent's coordinates, so the parent converts it, not the node
        // itself.
        return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }
    engine::Node* button(QuibBaseView* view, const char* name) { return view->getUINode()->getChildByName(name); }
    // A touch that begins at `from` and ends at `to`.
    void press(engine::Vec2 from, engine::Vec2 to) {
        engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
        // Each press has a touch id of its own, so one press cannot be taken for part of another.
        d->touchBegan(++touchId, from);
        d->touchMoved(touchId, to);
        d->touchEnded(touchId, to);
        frame();
    }

    GreedyScreen* screen = nullptr;
    int touchId = 0;
};

TEST_F(VideoQuestionTest, YesRunsTheCallbackAndNoOnlyCloses) {
    struct Case {
        const char* pressed;
        bool withCallback;
        int confirmed;
    };
    // The middle row leaves the callback out: "yes" then still has to close the view.
    for (const Case& c : {Case{"yes", true, 1}, Case{"yes", false, 0}, Case{"no", true, 0}}) {
        SCOPED_TRACE(std::string(c.pressed) + (c.withCallback ? " with a callback" : " without one"));
        int confirmed = 0;
        engine::RefPtr<VideoConfimView> view(VideoConfimView::create());
        if (c.withCallback) view->setConfirmCallback([&] { ++confirmed; });
        QuibUiLayer::getInstance()->addChild(view.get());
        frame();
        EXPECT_EQ(view->getTouchPriority(), QuibUIView::kTouchPriority);
        engine::Node* b = button(view.get(), c.pressed);
        ASSERT_NE(b, nullptr);
        // Released far from the button: the press still counts.
        press(centreOf(b), {5, 5});
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(view->getParent(), nullptr);
        EXPECT_EQ(view->getTouchPriority(), 0);
    }
    EXPECT_EQ(screen->began, 0);
}

TEST_F(VideoQuestionTest, TouchesOffTheButtonsAreClaimedAndIgnored) {
    int confirmed = 0;
    engine::RefPtr<VideoConfimView> question(VideoConfimView::create());
    question->setConfirmCallback([&] { ++confirmed; });
    QuibUiLayer::getInstance()->addChild(question.get());
    // Added after the question, so the notice is on top and is offered a touch first.
    engine::RefPtr<VideoFailView> notice(VideoFailView::create());
    QuibUiLayer::getInstance()->addChild(notice.get());
    frame();
    // Begun beside the buttons and released on them: nothing.
    press({5, 5}, centreOf(button(notice.get(), "ok")));
    // This touch ends on "yes", but what counts is where it begins, so the callback is not run.
    press({760, 1000}, centreOf(button(question.get(), "yes")));
    EXPECT_EQ(question->getParent(), QuibUiLayer::getInstance());
    EXPECT_EQ(notice->getParent(), QuibUiLayer::getInstance());
    EXPECT_EQ(screen->began, 0);

    // The notice lies on top: its ok closes it, then the question's buttons are reached.
    press(centreOf(button(notice.get(), "ok")), {400, 20});
    EXPECT_EQ(notice->getParent(), nullptr);
    press(centreOf(button(question.get(), "yes")), centreOf(button(question.get(), "yes")));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(question->getParent(), nullptr);
}

TEST_F(VideoQuestionTest, TheLayoutsHoldTheirButtonsOnTheWindow) {
    engine::Director::getInstance()->setWinSize(engine::Size(1080, 1920));
    engine::RefPtr<VideoConfimView> question(VideoConfimView::create());
    engine::RefPtr<VideoFailView> notice(VideoFailView::create());
    const engine::Rect window(0, 0, 1080, 1920);
    for (auto [view, name] : {std::pair<QuibBaseView*, const char*>{question.get(), "yes"},
                              {question.get(), "no"}, {notice.get(), "ok"}}) {
        SCOPED_TRACE(name);
        engine::Node* b = button(view, name);
        ASSERT_NE(b, nullptr);
        // The static_cast is not checked at run time, so each of these buttons must really be a
        // Sprite.
        EXPECT_FALSE(static_cast<engine::Sprite*>(b)->isPlaceholder());
        EXPECT_TRUE(window.containsPoint(centreOf(b)));
    }
    // The empty view builds nothing and keeps the base's touch handling.
    engine::RefPtr<VideoView> empty(VideoView::create());
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

}  // namespace
