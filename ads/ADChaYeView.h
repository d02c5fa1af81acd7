#pragma once
// The house interstitial, put on the running scene by KVSDKManager (z 100): over a
// backdrop a panel slides in with the interstitial feed's ad, a row of up to three
// portrait pictures paged by two arrows and dots, the ad's icon (on tall, narrow
// windows only), a play button with a pulsing halo and a close button. A tap on a
// picture, the icon or the play button opens the ad's target; the popup stays.
//
// The same popup with its more-apps button shown (addMoreApp) is the more-apps
// panel: that button sends the more-apps report and opens the platform's page.
//
// Layout "adnew/shuping/ad_chaye.csb" (centred, scaled by width); the pictures
// show through "adnew/12.png" in "zhuti/chatu", the icon through "adnew/11.png" in
// "zhuti/tubiao".

#include "ads/ADChaYePopupView.h"

class ADChaYeView : public ADChaYePopupView {
public:
    // The page of the picture row shown first and the number of pages, set
    // before the layout is built. Null when it cannot be built.
    static ADChaYeView* create(int page, int pageCount);

    void onRun() override;
    // Shows the more-apps button, which then can be tapped.
    void addMoreApp();
    bool getIsMoreApp() const;

    // The icon shows on windows at most this wide for their height.
    static constexpr double kIconMaxRatio = 0.535;

    ADChaYeView() = default;

protected:
    engine::Node* pickControl(const engine::Vec2& point) override;
    void onTap(const std::string& name, engine::Node* control) override;

    // The icon mask, and the icon area only on tall windows.
    void addMaskIcon();
    void decodeFenBianLv();
    void addIcon();
};
