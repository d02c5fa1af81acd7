#pragma once
// A small stage for the ad services: the running scene with the main and popup
// layers and a hidden banner backdrop "banner_bg" (as the start-up builds them),
// the fake platform, the in-process network and the recording audio, and every
// ad singleton fresh.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ADBannerManager.h"
#include "ads/ADChaYeManager.h"
#include "ads/ADIamgeManager.h"
#include "ads/ADRewardVideoManager.h"
#include "ads/KVADManager.h"
#include "ads/KVAppManager.h"
#include "ads/KVHttpForm.h"
#include "ads/KVSDKManager.h"
#include "ads/KVYinSiManager.h"
#include "ads/QuibSDKManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FakeHttpClient.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "framework/QuibData.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"
#include "framework/SUIManager.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformCallbacks.h"
#include "support/TempFolder.h"

namespace adstest {

constexpr float kFrame = 1.0f / 60;

inline void resetAdServices() {
    QuibData::getInstance()->resetToDefaults();
    QuibSoundManager::getInstance()->resetToDefaults();
    SUIManager::getInstance()->setSUIView_index(0);
    KVSDKManager::getInstance()->resetToDefaults();
    KVADManager::getInstance()->resetToDefaults();
    KVAppManager::getInstance()->resetToDefaults();
    KVYinSiManager::getInstance()->resetToDefaults();
    ADBannerManager::getInstance()->resetToDefaults();
    ADChaYeManager::getInstance()->resetToDefaults();
    ADRewardVideoManager::getInstance()->resetToDefaults();
    ADIamgeManager::getInstance()->resetToDefaults();
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setWinSize(engine::Size(768, 1024));
        engine::UserDefault::setDataFolder(data.path());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->clearSearchPaths();
        files->setResourceRoot(VARNELLE_RESOURCES);
        platform = platform::FakePlatform::install();
        http = std::make_unique<engine::FakeHttpClient>();
        engine::HttpClient::setInstance(http.get());
        audio = std::make_shared<engine::RecordingAudio>();
        engine::AudioEngine::getInstance()->setBackend(audio);
        platform::PlatformCallbacks::clearHandlers();
        QuibMainLayer::destroyInstance();
        QuibUiLayer::destroyInstance();
        resetAdServices();

        scene = engine::Scene::create();
        director->runWithScene(scene);
        scene->addChild(QuibMainLayer::getInstance());
        scene->addChild(QuibUiLayer::getInstance());
        engine::Sprite* backdrop = engine::Sprite::create("ad.png");
        backdrop->setName("banner_bg");
        backdrop->setVisible(false);
        scene->addChild(backdrop);
        QuibSDKManager::registerCallbacks();
    }

    void TearDown() override {
        // The scene goes first: popups leaving it still reach the fakes.
        engine::Director::getInstance()->reset();
        QuibMainLayer::destroyInstance();
        QuibUiLayer::destroyInstance();
        platform::PlatformCallbacks::clearHandlers();
        engine::HttpClient::setInstance(nullptr);
        http.reset();
        platform::PlatformBridge::setPlatform(nullptr);
        engine::AudioEngine::getInstance()->end();
        resetAdServices();
        KVHttpForm::setBaseAddress(KVHttpForm::kDefaultBaseAddress);
    }

    // Whole frames of game time.
    void step(double seconds) {
        long frames = long(seconds * 60 + 0.5);
        for (long i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    }
    void frame() { engine::Director::getInstance()->mainLoop(kFrame); }

    engine::Node* backdrop() const { return scene->getChildByName("banner_bg"); }
    float mainLayerY() const { return QuibMainLayer::getInstance()->getPositionY(); }
    // Direct children of the running scene of that kind.
    template <class T>
    int countOnScene() const {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<T*>(child)) ++n;
        return n;
    }
    template <class T>
    T* findOnScene() const {
        for (engine::Node* child : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }

    testsupport::TempFolder data;
    std::shared_ptr<platform::FakePlatform> platform;
    std::unique_ptr<engine::FakeHttpClient> http;
    std::shared_ptr<engine::RecordingAudio> audio;
    engine::Scene* scene = nullptr;
};

}  // namespace adstest
