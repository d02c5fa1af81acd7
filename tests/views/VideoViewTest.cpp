/*
 * Tests a video view against a simulated length, with time moved on by explicit steps. The fixture
 * puts one view in the scene and logs its events as integers, so a test can compare the whole
 * sequence in order. The last test also draws to a software canvas and reads pixels back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/VideoView.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

class VideoViewTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        // Runs first because addChild below needs the scene to exist.
        SceneTest::SetUp();
        video = VideoView::create();
        video->setURL("https://example.invalid/ad.mp4");
        video->setContentSize(Size(100, 60));
        video->addEventListener([this](Ref* sender, VideoView::EventType e) {
            EXPECT_EQ(sender, video);
            events.push_back(int(e));
        });
        scene->addChild(video);
    }
    VideoView* video = nullptr;
    std::vector<int> events;
};

TEST_F(VideoViewTest, ReportsCompletedAfterTheSimulatedLength) {
    video->setSimulatedDuration(2);
    video->play();
    EXPECT_EQ(events, (std::vector<int>{0}));
    seconds(1.9f);
    EXPECT_TRUE(video->isPlaying());
    // 1.9 + 0.1 reaches the length of 2, which adds the 3.
    seconds(0.1f);
    EXPECT_EQ(events, (std::vector<int>{0, 3}));
    EXPECT_FALSE(video->isPlaying());
    seconds(3);
    EXPECT_EQ(events.size(), 2u);  // once
}

TEST_F(VideoViewTest, PauseStopAndReplay) {
    video->setSimulatedDuration(1);
    video->play();
    seconds(0.5f);
    video->pause();
    seconds(2);  // paused time does not count
    video->resume();
    seconds(0.4f);
    EXPECT_TRUE(video->isPlaying());
    seconds(0.1f);
    video->play();  // after completion: from the start again
    seconds(0.5f);
    video->stop();
    seconds(2);
    // In order: play 0, pause 1, resume 0, end 3 at 0.5 + 0.4 + 0.1 = 1, replay 0, stop 2. The
    // last two seconds add nothing.
    EXPECT_EQ(events, (std::vector<int>{0, 1, 0, 3, 0, 2}));
}

TEST_F(VideoViewTest, ListenerMayRemoveTheViewAndThePanelIsDark) {
    ASSERT_TRUE(SoftwareCanvas::initVideo());
    SoftwareCanvas canvas(200, 100);
    Director::getInstance()->setRenderer(&canvas.renderer());
    video->setPosition(100, 50);
    video->setSimulatedDuration(0.5f);
    video->addEventListener([this](Ref*, VideoView::EventType e) {
        // Removes the view from inside its own callback, so the view must survive that call.
        if (e == VideoView::EventType::COMPLETED) video->removeFromParent();
    });
    video->play();
    // Shorter than the 0.5 length, so the view is still in the scene when the pixels are read.
    seconds(0.1f);
    RefPtr<Image> shot(canvas.readPixels());
    const Color4B panel = shot->getPixel(100, 50);
    EXPECT_EQ(panel.a, 255);
    EXPECT_LT(panel.r, 40);
    EXPECT_GT(panel.b, 0);  // drawn, not the black background
    EXPECT_EQ(shot->getPixel(20, 50), Color4B(0, 0, 0, 255));
    seconds(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
