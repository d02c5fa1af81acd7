#pragma once
// A small stage for the lock, list and shelf tests: the running scene with the
// main, popup and effect layers in the game's order, the project's resources
// (search paths "common", "sound", "particle") plus a temporary folder for pictures
// of chosen sizes, a fresh data folder for the save, the fake platform with the
// ad callbacks registered, the in-process network and the recording audio.
// Fingers go through the event dispatcher, as the host delivers them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ADRewardVideoManager.h"
#include "ads/KVSDKManager.h"
#include "ads/QuibSDKManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FakeHttpClient.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"
#include "framework/SUIManager.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformCallbacks.h"
#include "support/TempFolder.h"

namespace liststest {

inline constexpr float kFrame = 1.0f / 60;

inline void resetServices() {
    QuibData::getInstance()->resetToDefaults();
    QuibSoundManager::getInstance()->resetToDefaults();
    QuibLockManager::getInstance()->resetToDefaults();
    SUIManager::getInstance()->setSUIView_index(0);
    KVSDKManager::getInstance()->resetToDefaults();
    ADRewardVideoManager::getInstance()->resetToDefaults();
}

class ListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setWinSize(engine::Size(768, 1024));
        engine::UserDefault::setDataFolder(data.path());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->clearSearchPaths();
        files->setResourceRoot(VARNELLE_RESOURCES);
        for (const char* path : {"common", "sound", "particle"}) files->addSearchPath(path);
        files->addSearchPath(pictures.path());
        platform = platform::FakePlatform::install();
        http = std::make_unique<engine::FakeHttpClient>();
        engine::HttpClient::setInstance(http.get());
        audio = std::make_shared<engine::RecordingAudio>();
        engine::AudioEngine::getInstance()->setBackend(audio);
        platform::PlatformCallbacks::clearHandlers();
        QuibMainLayer::destroyInstance();
        QuibUiLayer::destroyInstance();
        QuibEffectLayer::destroyInstance();
        resetServices();

        scene = engine::Scene::create();
        director->runWithScene(scene);
        scene->addChild(QuibMainLayer::getInstance());
        scene->addChild(QuibUiLayer::getInstance());
        scene->addChild(QuibEffectLayer::getInstance());
        QuibSDKManager::registerCallbacks();
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setWinSize(engine::Size(768, 1024));
        QuibMainLayer::destroyInstance();
        QuibUiLayer::destroyInstance();
        QuibEffectLayer::destroyInstance();
        platform::PlatformCallbacks::clearHandlers();
        engine::HttpClient::setInstance(nullptr);
        http.reset();
        platform::PlatformBridge::setPlatform(nullptr);
        engine::AudioEngine::getInstance()->end();
        resetServices();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->clearSearchPaths();
        files->setResourceRoot(VARNELLE_RESOURCES);
    }

    // Whole frames of game time.
    static void step(double seconds) {
        const long frames = long(seconds * 60 + 0.5);
        for (long i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    }
    static void frame() { engine::Director::getInstance()->mainLoop(kFrame); }

    // A one-colour picture of that size, found by `name` through the search paths.
    void picture(const std::string& name, int w, int h) const {
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 4, 180);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        ASSERT_TRUE(image->initWithRawData(px.data(), w, h));
        ASSERT_TRUE(image->saveToFile(pictures.file(name)));
    }

    // One finger, as the host delivers it.
    static engine::EventDispatcher* fingers() { return engine::Director::getInstance()->getEventDispatcher(); }
    static void down(engine::Vec2 p) { fingers()->touchBegan(1, p); }
    static void move(engine::Vec2 p) { fingers()->touchMoved(1, p); }
    static void up(engine::Vec2 p) { fingers()->touchEnded(1, p); }
    static void tapAt(engine::Vec2 p) {
        down(p);
        up(p);
    }
    static void dragAlong(engine::Vec2 from, engine::Vec2 to) {
        down(from);
        move(to);
        up(to);
    }

    static engine::Node* spinner() { return QuibUiLayer::getInstance()->getChildByName("video_loading"); }
    // The effects played with that file.
    size_t effectsPlayed(const std::string& file) const {
        size_t n = 0;
        for (const auto& call : audio->callsTo("playEffect")) n += call.file == file;
        return n;
    }
    // Particle systems on the effect layer.
    static std::vector<engine::Node*> particles() {
        std::vector<engine::Node*> found;
        for (engine::Node* child : QuibEffectLayer::getInstance()->getChildren())
            if (std::string(child->getKind()) == "ParticleSystem") found.push_back(child);
        return found;
    }
    static engine::Node* dropView() { return QuibEffectLayer::getInstance()->getChildByName("drop_view"); }

    testsupport::TempFolder data;
    testsupport::TempFolder pictures;
    std::shared_ptr<platform::FakePlatform> platform;
    std::unique_ptr<engine::FakeHttpClient> http;
    std::shared_ptr<engine::RecordingAudio> audio;
    engine::Scene* scene = nullptr;
};

}  // namespace liststest
