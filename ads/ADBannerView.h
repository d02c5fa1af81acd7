#pragma once
// The house banner: a strip at the bottom of the window while the platform's
// banner has not loaded. Not modal: it claims no touch, the screen below keeps
// working. KVSDKManager adds it and removes it by its name.

#include "framework/SUIADView.h"

class ADBannerView : public SUIADView {
public:
    QUIB_CREATE_FUNC(ADBannerView)
    // Names itself; its pictures and close button come with the house-ad work.
    void onRun() override;

    static constexpr const char* kName = "ad_banner";

    ADBannerView() = default;
};
