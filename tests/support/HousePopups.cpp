/*
 * Counts the ADPopupView children of the running scene and taps them shut, top-most first.
 */
#include "support/HousePopups.h"

#include "ads/ADPopupView.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/GameHarness.h"

namespace testsupport {

int housePopups() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    int n = 0;
    if (scene)
        for (engine::Node* child : scene->getChildren()) n += dynamic_cast<ADPopupView*>(child) != nullptr;
    return n;
}

void closeHousePopups(GameHarness& game, double seconds) {
    const long frames = long(seconds * 60);
    // A closing popup still counts, so the loop waits it out as well; 5 seconds make 300 frames,
    // at most 50 rounds.
    for (long i = 0; i < frames && housePopups() > 0; i += 6) {
        if (engine::Node* close = houseCloseButton()) game.tapAt(app::HeadlessHost::centreOf(close));
        game.stepFrames(6);
    }
}

}  // namespace testsupport
