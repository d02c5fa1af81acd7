/*
 * Drives the running game through its singletons: the main layer gives the screen, the screen
 * manager switches it, and the harness steps the frames.
 */
#include "support/Screens.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"
#include "support/HousePopups.h"

namespace testsupport {

engine::Node* currentScreen() { return QuibMainLayer::getInstance()->getUINode(); }

void startSwitch(GameHarness& game, int scene) {
    QuibScreenManager::getInstance()->changeScene(scene, true);
    // One frame beyond the curtain's clearing time, so the clearing moment has passed on return.
    game.step(QuibScreenManager::kCurtainClearSeconds + 1.0 / 60);
}

int adPopups() { return housePopups(); }

int closeAdPopups(GameHarness& game) {
    for (int i = 0; i < 30 && housePopups() == 0; ++i) game.stepFrames(1);
    closeHousePopups(game);
    return housePopups();
}

}  // namespace testsupport
