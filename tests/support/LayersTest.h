#pragma once
// A bare running scene with the game's layers and services, without the game's
// boot, for tests of a few services or views: a 768 x 1024 window, a fresh data
// folder for the save, the project's resources, the fake platform with the ad
// callbacks registered, the in-process network and the recording audio, and the
// main and popup layers on the scene in the game's order. A subclass names the
// singletons it makes fresh and what more the scene holds.

#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FakeHttpClient.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibUiLayer.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformCallbacks.h"
#include "support/TempFolder.h"

namespace testsupport {

class LayersTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setWinSize(engine::Size(768, 1024));
        engine::UserDefault::setDataFolder(data.path());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->clearSearchPaths();
        files->setResourceRoot(VARNELLE_RESOURCES);
        addSearchPaths(*files);
        platform = platform::FakePlatform::install();
        http = std::make_unique<engine::FakeHttpClient>();
        engine::HttpClient::setInstance(http.get());
        audio = std::make_shared<engine::RecordingAudio>();
        engine::AudioEngine::getInstance()->setBackend(audio);
        platform::PlatformCallbacks::clearHandlers();
        destroyLayers();
        resetServices();

        scene = engine::Scene::create();
        director->runWithScene(scene);
        scene->addChild(QuibMainLayer::getInstance());
        scene->addChild(QuibUiLayer::getInstance());
        addToScene();
        QuibSDKManager::registerCallbacks();
    }

    void TearDown() override {
        // The scene goes first: views leaving it still reach the fakes.
        engine::Director::getInstance()->reset();
        destroyLayers();
        platform::PlatformCallbacks::clearHandlers();
        engine::HttpClient::setInstance(nullptr);
        http.reset();
        platform::PlatformBridge::setPlatform(nullptr);
        engine::AudioEngine::getInstance()->end();
        resetServices();
    }

    // --- what a subclass adds ---------------------------------------------------------
    // The singletons made fresh before and after each test.
    virtual void resetServices() = 0;
    // Search paths under the resources, before anything loads.
    virtual void addSearchPaths(engine::FileUtils& files) {}
    // The layer singletons made fresh before and after each test (the main and popup
    // layers always).
    virtual void destroyLayers() {
        QuibMainLayer::destroyInstance();
        QuibUiLayer::destroyInstance();
    }
    // More on the scene, above the main and popup layers.
    virtual void addToScene() {}

    // Whole frames of game time.
    static void step(double seconds) {
        const long frames = long(seconds * 60 + 0.5);
        for (long i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    }
    static void frame() { engine::Director::getInstance()->mainLoop(kFrame); }

    TempFolder data;
    std::shared_ptr<platform::FakePlatform> platform;
    std::unique_ptr<engine::FakeHttpClient> http;
    std::shared_ptr<engine::RecordingAudio> audio;
    engine::Scene* scene = nullptr;
};

}  // namespace testsupport
