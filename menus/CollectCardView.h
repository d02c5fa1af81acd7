#pragma once
// The pop-up of a newly won card over a grey backdrop ("collect/collect.csb"):
// the card "core" pulses before turning light rays "guang" for 4 s, then spins and
// shrinks towards the button layer's collect button in 1 s (its trail "particle"
// with it, to the sound of a loop), and 1 s later the pop-up takes itself away.
// Nothing in the game wins a card yet, so nothing creates it.

#include "framework/QuibBaseView.h"

class CollectCardView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(CollectCardView)
    void onRun() override;
    // Puts card `id`'s face in "core" with its trail.
    void addCollectCard(int id);

    static constexpr float kShowSeconds = 4.0f;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kEndDelaySeconds = 1.0f;
    static constexpr const char* kFlightLoop = "lizilingling.mp3";

    CollectCardView() { setName("CollectCardView"); }

private:
    void onFlyAway();
    void onEnd();
};
