#pragma once
// The real game booted headless for framework tests: the test fake of the platform
// side (installed before the boot, so the game's first calls are recorded), the
// in-process network (no request leaves the machine) and the harness's recording
// audio. Each test boots its own run and the run ends with the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessHost.h"
#include "engine/FakeHttpClient.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"
#include "engine/RecordingAudio.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "support/GameHarness.h"
#include "support/Screens.h"

namespace fwtest {

inline constexpr double kFrame = 1.0 / 60;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        http_ = std::make_unique<engine::FakeHttpClient>();
        engine::HttpClient::setInstance(http_.get());
        platform = platform::FakePlatform::install();
    }

    void TearDown() override {
        game.reset();
        QuibScreenManager::getInstance()->setCurtainMaker(nullptr);
        platform::PlatformBridge::setPlatform(nullptr);
        engine::HttpClient::setInstance(nullptr);
        http_.reset();
    }

    // Boots the game; the platform's answers are set before.
    void boot(testsupport::GameHarness::Options options = {}) {
        game = std::make_unique<testsupport::GameHarness>(options);
        ASSERT_TRUE(game->booted()) << game->bootError();
    }
    void boot(int width, int height) {
        testsupport::GameHarness::Options options;
        options.width = width;
        options.height = height;
        boot(options);
    }
    // Boots at the size in the mode (1 hands, 2 feet) with Next hidden, as the map
    // leaves things when it opens a stage.
    void bootForStage(int mode, int width, int height) {
        boot(width, height);
        QuibData::getInstance()->setXuanZeType(mode);
        QuibButtonLayer::getInstance()->onNextVisible(false);
    }

    // Closes the house-ad popup a switch asks for, with its close button.
    void closeAdPopups() { ASSERT_EQ(testsupport::closeAdPopups(*game), 0); }
    static engine::Vec2 centre(const engine::Node* n) { return app::HeadlessHost::centreOf(n); }

    // The ad-class methods called since the last clear, in order, without the
    // device-language question (the language manager asks it at its first use).
    std::vector<std::string> calls() const {
        std::vector<std::string> names = platform->methodNames();
        std::erase(names, "getLanguage");
        return names;
    }

    // Every effect started since the boot (or the last clear), in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const auto& call : game->audio()->callsTo("playEffect")) files.push_back(call.file);
        return files;
    }
    size_t countEffect(const std::string& file) const {
        size_t n = 0;
        for (const std::string& f : effects()) n += f == file;
        return n;
    }

    static engine::Node* screen() { return QuibMainLayer::getInstance()->getUINode(); }
    static std::string screenName() {
        engine::Node* node = screen();
        return node ? node->getName() : "";
    }
    static QuibScreenManager* switcher() { return QuibScreenManager::getInstance(); }
    // A switch with the curtain, run to its end (2.1 s) and a little beyond.
    void switchTo(int scene) {
        switcher()->changeScene(scene, true);
        game->step(2.2);
    }

    std::shared_ptr<platform::FakePlatform> platform;
    std::unique_ptr<testsupport::GameHarness> game;
    engine::FakeHttpClient* http() const { return http_.get(); }

private:
    std::unique_ptr<engine::FakeHttpClient> http_;
};

}  // namespace fwtest
