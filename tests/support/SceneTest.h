#pragma once
// An empty running scene for node and view tests, drawn (when a test asks) on a
// headless canvas; after each test the renderer is let go and the director reset.
// Subclasses that set up more call these SetUp/TearDown around their own.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"

namespace testsupport {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->reset();
    }

    // The director draws on a w x h canvas from now on (the window keeps its size).
    void drawOnCanvas(int w, int h) {
        ASSERT_TRUE(engine::SoftwareCanvas::initVideo());
        canvas = std::make_unique<engine::SoftwareCanvas>(w, h);
        engine::Director::getInstance()->setRenderer(&canvas->renderer());
    }

    // Frames of 1/60 s.
    static void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static void seconds(float s) { frames(int(std::lround(s * 60))); }

    engine::Scene* scene = nullptr;
    std::unique_ptr<engine::SoftwareCanvas> canvas;
};

}  // namespace testsupport
