#pragma once
// The ads floor as the framework reaches it (QuibHouseAds): each request goes to
// the ad service that owns it. install() puts it in place, together with the ads
// floor's part of the reset list; start-up of every host and test does it once.

#include "framework/QuibHouseAds.h"

class KVHouseAds : public QuibHouseAds {
public:
    // Installs the one object (it lives for the whole run) and the reset entries.
    static void install();

    void showBanner() override;
    void hideBanner() override;
    void onPlatformBannerLoaded() override;
    void showInterstitial(bool counted) override;
    bool getInterstitialMax() override;
    void showExitInterstitial() override;
    void showRewardVideos() override;
    engine::Node* makeVideoSpinner() override;
    void startFeeds() override;
    std::string getIdentity() override;
    void setIdentity(const std::string& identity) override;
    QuibBaseView* makeAppButton() override;
    void onLanguageChanged(bool chinese) override;
};
