#pragma once
// The modal house-ad popups in a running game (the interstitial the scene switch
// asks for on several screens, the rewarded ad, the exit dialog): how many are up,
// and closing them as a player does, with each popup's own close button (the
// rewarded ad's once its countdown is over). The close button's lookup is
// inline, so the benchmarks share it too.

#include "ads/ADPopupView.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace testsupport {

class GameHarness;

// Modal house-ad popups on the running scene, closing ones included.
int housePopups();
// The close button of the top-most house-ad popup that is not closing yet (the one
// a tap reaches); null when none is open.
inline engine::Node* houseCloseButton() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ADPopupView* top = nullptr;
    if (scene)
        for (engine::Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<ADPopupView*>(child); popup && !popup->getIsClose()) top = popup;
    return top ? top->getLayoutNode("zhuti/close") : nullptr;
}
// Taps the close button of every modal house-ad popup until it can be closed and
// waits for it to go; at most `seconds` of game time.
void closeHousePopups(GameHarness& game, double seconds = 5);

}  // namespace testsupport
