#pragma once
// The modal house-ad popups in a running game (the interstitial the scene switch
// asks for on several screens, the rewarded ad, the exit dialog): how many are up,
// and closing them as a player does, with each popup's own close button (the
// rewarded ad's once its countdown is over).

namespace engine {
class Node;
}

namespace testsupport {

class GameHarness;

// Modal house-ad popups on the running scene, closing ones included.
int housePopups();
// The close button of the top-most house-ad popup that is not closing yet; null
// when none is open.
engine::Node* houseCloseButton();
// Taps the close button of every modal house-ad popup until it can be closed and
// waits for it to go; at most `seconds` of game time.
void closeHousePopups(GameHarness& game, double seconds = 5);

}  // namespace testsupport
