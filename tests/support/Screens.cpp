#include "support/Screens.h"

#include "ads/ADPopupView.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"

namespace testsupport {

engine::Node* currentScreen() { return QuibMainLayer::getInstance()->getUINode(); }

void startSwitch(GameHarness& game, int scene) {
    QuibScreenManager::getInstance()->changeScene(scene, true);
    game.step(QuibScreenManager::kCurtainClearSeconds + 1.0 / 60);
}

int adPopups() {
    int n = 0;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        n += dynamic_cast<ADPopupView*>(child) != nullptr;
    return n;
}

int closeAdPopups(GameHarness& game) {
    for (int i = 0; i < 30 && adPopups() == 0; ++i) game.stepFrames(1);
    for (int i = 0; i < 5 && adPopups() > 0; ++i) {
        game.tapAt(engine::Vec2(2, 2));
        game.stepFrames(1);
    }
    return adPopups();
}

}  // namespace testsupport
