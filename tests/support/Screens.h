#pragma once
// The screens of a booted run (GameHarness): the screen the main layer shows, a
// scene switch run until its new screen is there, and the house-ad popups a
// switch asks for on several screens.

#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace engine {
class Node;
}  // namespace engine

namespace testsupport {

// The screen on the main layer now (null between screens).
engine::Node* currentScreen();

// Runs frames until the current screen is a T other than `old`, at most `frames`;
// null when none came.
template <class T>
T* waitForScreen(GameHarness& game, long frames, const engine::Node* old = nullptr) {
    for (long i = 0;; ++i) {
        T* view = dynamic_cast<T*>(currentScreen());
        if (view && view != old) return view;
        if (i == frames) return nullptr;
        game.stepFrames(1);
    }
}

// Starts the switch to `scene` with the curtain and lets the curtain clear the
// layers (the old screen stays until then).
void startSwitch(GameHarness& game, int scene);

// The switch to `scene`, then up to `frames` for its screen of kind T; null (and a
// failure) when none came.
template <class T>
T* switchToScreen(GameHarness& game, int scene, long frames) {
    startSwitch(game, scene);
    T* view = waitForScreen<T>(game, frames);
    if (!view) ADD_FAILURE() << "scene " << scene << " built no screen of the kind asked for";
    return view;
}

// The modal house-ad popups on the running scene (each claims every touch until it
// is closed).
int adPopups();
// Waits for the popup a switch asks for (it comes 0.3 s after the screen, so at most
// 30 frames) and closes it, as a player would, with its close button; answers how
// many are left.
int closeAdPopups(GameHarness& game);

}  // namespace testsupport
