#pragma once
// The trophy shelf (scene 17): six trophies "jiangbei" (tags 1 to 6) and their
// grey places "jiangbeihui" (same tags) on the shelf layout "jiangbei.csb", over
// the background "jiangbei_bj.csb". A won trophy shows in colour at its stored
// place and can be dragged anywhere in the window; its place is stored when the
// finger lifts. A trophy not won shows only its grey place, and a touch on it (or
// anywhere else) is not claimed.
//
// A won trophy that was never placed gets its layout place stored on entry;
// trophy 1 then also gets the moving hint hand towards the window centre, which
// the first touch on any trophy removes.

#include "engine/Math.h"
#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class TrophyView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(TrophyView)
    void onRun() override;
    // Shows the won trophies and the grey places of the others; the trophy waiting
    // to be celebrated sparkles.
    void showOpenTrophy();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kTrophy = "jiangbei";
    static constexpr const char* kPlace = "jiangbeihui";

    TrophyView() { setName("TrophyView"); }

private:
    // Where a node of the shelf stands in the window. While the shelf is being
    // built it is not in the scene yet; it will stand at the main layer's origin.
    engine::Vec2 windowPointOf(engine::Node* node) const;

    engine::Vec2 lastTouch;
};
