#pragma once
// A small stage for the lock, list and shelf tests: the layers' stage
// (support/LayersTest.h) with the effect layer on top, the search paths "common",
// "sound", "particle" plus a temporary folder for pictures of chosen sizes.
// Fingers go through the event dispatcher, as the host delivers them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ADRewardVideoManager.h"
#include "ads/KVSDKManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibRunReset.h"
#include "framework/QuibSoundManager.h"
#include "framework/SUIManager.h"
#include "support/LayersTest.h"
#include "support/TempFolder.h"

namespace liststest {

inline constexpr float kFrame = 1.0f / 60;

// Everything a run makes fresh, and what a run keeps too.
inline void resetServices() { QuibRunReset::resetAll(); }

class ListsTest : public testsupport::LayersTest {
protected:
    void TearDown() override {
        LayersTest::TearDown();
        engine::Director::getInstance()->setWinSize(engine::Size(768, 1024));
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->clearSearchPaths();
        files->setResourceRoot(VARNELLE_RESOURCES);
    }
    void resetServices() override { liststest::resetServices(); }
    void addSearchPaths(engine::FileUtils& files) override {
        for (const char* path : {"common", "sound", "particle"}) files.addSearchPath(path);
        files.addSearchPath(pictures.path());
    }
    void destroyLayers() override {
        LayersTest::destroyLayers();
        QuibEffectLayer::destroyInstance();
    }
    void addToScene() override { scene->addChild(QuibEffectLayer::getInstance()); }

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

    testsupport::TempFolder pictures;
};

}  // namespace liststest
