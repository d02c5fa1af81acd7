#pragma once
// The real game booted headless for the menu screens: GameTest's fake platform,
// in-process network and recording audio, plus a switch that waits for the new
// screen and taps on nodes by pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Node.h"
#include "engine/RecordingAudio.h"
#include "framework/GameFixture.h"
#include "support/PictureAudit.h"
#include "support/Screens.h"

namespace menustest {

using fwtest::kFrame;

class MenusTest : public fwtest::GameTest {
protected:
    // Switches with the curtain and runs frames until a screen of kind T is the
    // current one: it is then at most one frame old. Null (and a failure) when it
    // did not come within 3 s.
    template <class T>
    T* open(int scene) {
        return testsupport::switchToScreen<T>(*game, scene, 180);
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

    // The nodes under `root` that draw a placeholder for a missing picture.
    static std::vector<std::string> placeholdersUnder(const engine::Node* root) {
        return testsupport::placeholdersUnder(root);
    }

    // Runs frames until the current screen is of kind T (at most `seconds`).
    template <class T>
    T* waitFor(double seconds) {
        return testsupport::waitForScreen<T>(*game, long(seconds * 60));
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
