#pragma once
// What a child taps, checked on the screen as it stands (GameHarness runs):
//
//   expectControlsInside(step)
//
// Controls are the menu's buttons (Next at the largest size its pulse reaches), the
// rotating more-apps button (at its place, turned either way as far as its wobble
// goes), the home screen's more-apps button, the stages' buttons, trays and tools,
// the icon list's frame, the choice's and the map's buttons, the showcase's own
// buttons and the photo screen's. Pictures count by their opaque part. Each one
// shown must lie wholly inside the window and clear of the banner's band along the
// bottom while the banner shows; and no two of the menu's buttons, the more-apps
// button and the showcase's buttons may overlap.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace testsupport {

struct Control {
    std::string what;  // "menu next", "screen duihao", ...
    engine::Rect box;  // window pixels, y up
    bool menuOrShowcase = false;  // takes part in the overlap check
};

// The top of the banner's band along the bottom of the window (the banner's
// backdrop while it shows), 0 while there is none.
float bannerBandTop();
// The controls shown now, with the boxes the checks use.
std::vector<Control> shownControls();
// One line per fault: a control outside the window or in the banner's band, two
// overlapping controls of the menu and the showcase.
std::vector<std::string> controlFaults();
// A test failure for each fault, prefixed with `step`.
void expectControlsInside(const std::string& step);

}  // namespace testsupport
