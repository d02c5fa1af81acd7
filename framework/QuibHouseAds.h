#pragma once
// What the framework asks of the ads floor above it: the house banner and
// interstitials, the rewarded-video stand-in, the start-up feeds, the promotion
// identity kept in the store, the language of the more-apps list and the popups
// the framework puts up for it. The ads floor installs its implementation at
// start-up; until then every request is a no-op (no house ads, identity "").
//
// The installed object is not owned: it must outlive every call (the ads floor
// installs one that lives for the whole run).

#include <string>

namespace engine {
class Node;
}
class QuibBaseView;

class QuibHouseAds {
public:
    virtual ~QuibHouseAds() = default;

    // The installed implementation, or a no-op one.
    static QuibHouseAds* getInstance();
    // Null puts the no-op one back.
    static void install(QuibHouseAds* ads);

    // --- banner and interstitials ---
    virtual void showBanner() {}
    virtual void hideBanner() {}
    // A platform banner reported its first load.
    virtual void onPlatformBannerLoaded() {}
    virtual void showInterstitial(bool counted) {}
    // Whether the promotion server wants a platform interstitial preloaded.
    virtual bool getInterstitialMax() { return false; }
    // The back key on the background layer: the exit interstitial.
    virtual void showExitInterstitial() {}

    // --- rewarded video ---
    // No platform video has loaded: the house one instead.
    virtual void showRewardVideos() {}
    // The spinner that waits for a platform video; null for none.
    virtual engine::Node* makeVideoSpinner() { return nullptr; }

    // --- start-up and stored state ---
    // The start-up check, then the banner, interstitial and rewarded feeds.
    virtual void startFeeds() {}
    virtual std::string getIdentity() { return std::string(); }
    virtual void setIdentity(const std::string& identity) {}

    // --- views ---
    // The rotating more-apps button of the button layer (a QuibAppButton too); null
    // for none.
    virtual QuibBaseView* makeAppButton() { return nullptr; }

    // --- language ---
    // The more-apps list and the privacy text are fetched again, for a Chinese
    // (`chinese`) or other device.
    virtual void onLanguageChanged(bool chinese) {}
};
