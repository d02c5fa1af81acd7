#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/MotionStreak.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

class MotionStreakTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        drawOnCanvas(200, 100);
        SceneTest::SetUp();
    }
};

TEST_F(MotionStreakTest, LeavesATrailThatFadesAway) {
    // The texture is missing: a plain ribbon in the streak's colour.
    MotionStreak* streak = MotionStreak::create(0.5f, 4, 10, Color3B(0, 255, 0), "common/none.png");
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getTexture(), nullptr);
    streak->setPosition(20, 50);
    scene->addChild(streak);
    for (int x = 20; x <= 140; x += 2) {  // 2 px a frame: every other frame leaves a point
        streak->setPosition(float(x), 50);
        frame();
    }
    EXPECT_GE(streak->getPointCount(), 14u);  // 0.5 s of points, one every 2 frames
    EXPECT_LE(streak->getPointCount(), 16u);
    RefPtr<Image> shot(canvas->readPixels());
    EXPECT_GT(shot->getPixel(130, 50).g, 150);  // fresh part of the trail
    EXPECT_EQ(shot->getPixel(130, 40).g, 0);    // beyond half the stroke
    EXPECT_EQ(shot->getPixel(30, 50).g, 0);     // older than the fade time: gone
    for (int i = 0; i < 40; ++i) frame();       // standing still
    EXPECT_EQ(streak->getPointCount(), 1u);
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
}

}  // namespace
