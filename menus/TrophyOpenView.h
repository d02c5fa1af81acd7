#pragma once
// The trophy-won popup on the effect layer. Building it celebrates the waiting
// trophy (the count goes back to 0); 4 s later it opens the trophy shelf and
// removes itself. It claims no touch. The celebration's pictures come with the
// menus' work.

#include "framework/QuibBaseView.h"

class TrophyOpenView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(TrophyOpenView)
    void onRun() override;

    static constexpr float kShelfDelaySeconds = 4.0f;

    TrophyOpenView() { setName("TrophyOpenView"); }
};
