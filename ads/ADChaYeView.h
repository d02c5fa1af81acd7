#pragma once
// The house interstitial, put on the running scene by KVSDKManager. It shows the
// ad of the interstitial feed (ADChaYeManager) over a backdrop.

#include "ads/ADChaYePopupView.h"

class ADChaYeView : public ADChaYePopupView {
public:
    // The page of the picture row shown first and the number of pages, set
    // before the layout is built. Null when it cannot be built.
    static ADChaYeView* create(int page, int pageCount);

    // Turns the popup into the more-apps panel.
    void addMoreApp() { moreApp = true; }
    bool getIsMoreApp() const { return moreApp; }

    ADChaYeView() = default;

protected:
    bool moreApp = false;
};
