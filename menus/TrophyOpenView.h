#pragma once
// The trophy-won popup on the effect layer, over a grey backdrop: the waiting
// trophy of "jiangbei_open.csb" ("jiangbei", tags 1 to 6) springs up with a burst
// and pulses in front of its turning light rays "guang". Building it celebrates
// the trophy (the waiting count goes back to 0, so one win gives one popup). 4 s
// later it takes itself away and opens the trophy shelf. It claims no touch.

#include "framework/QuibBaseView.h"

class TrophyOpenView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(TrophyOpenView)
    void onRun() override;
    // Shows only the waiting trophy, springing up and then pulsing for ever.
    void onJiangBei();

    static constexpr float kShelfDelaySeconds = 4.0f;

    TrophyOpenView() { setName("TrophyOpenView"); }

private:
    void onShelf();
};
