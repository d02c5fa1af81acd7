#pragma once
// The exit dialog of the back key, named "tuichu" by KVSDKManager and shown above
// every other popup. It shows the interstitial feed's ad; quitting from it comes
// with its own layout, so for now a tap returns to the game.

#include "ads/ADChaYePopupView.h"

class ADChaYeTuiChuView : public ADChaYePopupView {
public:
    static ADChaYeTuiChuView* create(int page, int pageCount);

    ADChaYeTuiChuView() = default;
};
