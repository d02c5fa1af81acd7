#pragma once
// The stage-end celebration, laid over the current screen by the Next button of a
// stage and by the ok of the hand-or-foot choice: eight balloons (two of each of
// four pictures, in four columns) rise from below the bottom edge to the top in
// 1.0 to 2.9 s each, the last four 0.8 s after the first, with the cheer
// "hecai.mp3". While the overlay is up it swallows every touch at the overlay
// priority -2, ahead of the screens, the icon lists and the button layer; the
// scene switch its opener starts 2.5 s later removes it.

#include "framework/QuibUIView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class StepEndView : public QuibUIView {
public:
    QUIB_CREATE_FUNC(StepEndView)
    // Places and starts the balloons, then the cheer.
    void onRun() override;
    // Every touch: nothing below reacts while the celebration shows.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

    static constexpr int kBalloons = 8;
    static constexpr float kSecondWaveSeconds = 0.8f;

    StepEndView() { setName("StepEndView"); }
};
