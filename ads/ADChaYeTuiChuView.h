#pragma once
// The exit dialog of the back key, named "tuichu" by KVSDKManager and shown above
// every other popup. It shows the interstitial feed's ad; quitting from it comes
// with its own layout, so for now a tap returns to the game.

#include "ads/ADPopupView.h"

class ADChaYeTuiChuView : public ADPopupView {
public:
    static ADChaYeTuiChuView* create(int page, int pageCount);

    int getPage() const { return page; }
    int getPageCount() const { return pageCount; }

    ADChaYeTuiChuView() = default;

protected:
    void refreshFeed() override;

    int page = 1;
    int pageCount = 3;
};
