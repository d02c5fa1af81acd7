#pragma once
// The real game booted headless for the menu screens: GameTest's fake platform,
// in-process network and recording audio, plus a switch that waits for the new
// screen and taps on nodes by pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ADPopupView.h"
#include "support/HousePopups.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Node.h"
#include "engine/RecordingAudio.h"
#include "framework/GameFixture.h"

namespace menustest {

using fwtest::kFrame;

class MenusTest : public fwtest::GameTest {
protected:
    // Switches with the curtain and runs frames until a screen of kind T is the
    // current one: it is then at most one frame old. Null (and a failure) when it
    // did not come within 3 s.
    template <class T>
    T* open(int scene) {
        switcher()->changeScene(scene, true);
        // The old screen stays until the curtain has cleared the layers.
        game->step(QuibScreenManager::kCurtainClearSeconds + kFrame);
        for (int frame = 0; frame < 180; ++frame) {
            if (T* view = dynamic_cast<T*>(screen())) return view;
            game->stepFrames(1);
        }
        ADD_FAILURE() << "scene " << scene << " built no screen of the kind asked for";
        return nullptr;
    }

    // Down and up on the node's centre, without a frame between.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game->tapAt(app::HeadlessHost::centreOf(node));
    }
    void press(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game->host().touchDown(app::HeadlessHost::centreOf(node));
    }
    void release(engine::Vec2 point) { game->host().touchUp(point); }

    // The house-ad popups on the running scene (the scene switch asks for one on
    // several scenes; each claims every touch until its close button is tapped).
    static int adPopups() {
        int n = 0;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            n += dynamic_cast<ADPopupView*>(child) != nullptr;
        return n;
    }
    // Waits for the popup a switch asks for (it comes 0.3 s after the screen) and
    // closes it, as a player would, with its close button.
    void closeAdPopups() {
        for (int i = 0; i < 30 && adPopups() == 0; ++i) game->stepFrames(1);
        testsupport::closeHousePopups(*game);
        EXPECT_EQ(adPopups(), 0);
    }

    // Every effect started since the boot (or the last clear), in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const auto& call : game->audio()->callsTo("playEffect")) files.push_back(call.file);
        return files;
    }
    // The names of the nodes under `root` that draw a placeholder for a missing picture.
    static std::vector<std::string> placeholdersUnder(const engine::Node* root) {
        std::vector<std::string> found;
        if (!root) return found;
        if (root->isPlaceholder()) found.push_back(root->getName() + "#" + std::to_string(root->getTag()));
        for (const engine::Node* child : root->getChildren()) {
            std::vector<std::string> below = placeholdersUnder(child);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }

    size_t countEffect(const std::string& file) const {
        size_t n = 0;
        for (const std::string& f : effects()) n += f == file;
        return n;
    }

    // Runs frames until the current screen is of kind T (at most `seconds`).
    template <class T>
    T* waitFor(double seconds) {
        for (long i = 0; i < long(seconds * 60); ++i) {
            if (T* view = dynamic_cast<T*>(screen())) return view;
            game->stepFrames(1);
        }
        return dynamic_cast<T*>(screen());
    }
    // Runs frames until the scene switch has built a new screen for `scene`.
    engine::Node* waitForScene(int scene, engine::Node* old, double seconds) {
        for (long i = 0; i < long(seconds * 60); ++i) {
            if (switcher()->getCurrentScene() == scene && screen() && screen() != old) return screen();
            game->stepFrames(1);
        }
        return nullptr;
    }
};

}  // namespace menustest
