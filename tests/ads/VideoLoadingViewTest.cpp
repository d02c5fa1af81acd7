#include <gtest/gtest.h>

#include <cmath>

#include "ads/VideoLoadingView.h"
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
    engine::Node* spinnerIcon(VideoLoadingView* view) {
        for (engine::Node* child : view->getChildren())
            if (child->getPictureFile() == VideoLoadingView::kSpinnerFile) return child;
        return nullptr;
    }
};

TEST_F(VideoLoadingViewTest, NothingBelowTheCurtainHearsATap) {
    GreedyScreen* screen = GreedyScreen::create();
    screen->setContentSize(engine::Size(768, 1024));
    QuibMainLayer::getInstance()->addUINode(screen);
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
    engine::Director::getInstance()->setWinSize(engine::Size(1080, 1920));
    VideoLoadingView* curtain = VideoLoadingView::create();
    QuibUiLayer::getInstance()->addChild(curtain);
    engine::Node* icon = spinnerIcon(curtain);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 540);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 960);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.875f);  // max(1080 / 680, 1920 / 1024)

    step(1.0);
    EXPECT_NEAR(icon->getRotation(), 180, 7);
    step(0.5);
    EXPECT_NEAR(icon->getRotation(), 270, 7);
    // Each turn ends back at 0 and the next one starts.
    step(1.0);
    float r = icon->getRotation();
    EXPECT_TRUE(r < 100) << r;
    step(20);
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

}  // namespace
