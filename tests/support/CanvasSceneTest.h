#pragma once
// A drawing fixture: a headless canvas as the director's renderer, a window of
// the canvas's size and an empty running scene. Subclasses that set up more call
// these SetUp/TearDown around their own.

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"

namespace testsupport {

class CanvasSceneTest : public ::testing::Test {
protected:
    CanvasSceneTest(int width, int height) : canvas{width, height} {}

    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        engine::Director* director = engine::Director::getInstance();
        director->setWinSize(engine::Size(float(canvas.getWidth()), float(canvas.getHeight())));
        director->setRenderer(&canvas.renderer());
        scene = engine::Scene::create();
        director->runWithScene(scene.get());
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setRenderer(nullptr);
    }
    // A sprite of the texture at the position, on the scene or under `parent`.
    engine::Sprite* addSprite(engine::Texture2D* texture, engine::Vec2 position, engine::Node* parent = nullptr,
                              int z = 0) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture);
        s->setPosition(position);
        (parent ? parent : scene.get())->addChild(s, z);
        return s;
    }
    // Steps one frame (which draws) and reads the window back.
    engine::RefPtr<engine::Image> frame() {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return engine::RefPtr<engine::Image>(canvas.readPixels());
    }

    engine::SoftwareCanvas canvas;
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace testsupport
