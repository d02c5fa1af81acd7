#pragma once
// The switchboard that puts the house-ad popups on the running scene, above the
// five layers (which sit at z 0): the house banner while no platform banner has
// loaded, the house interstitial with its pacing, the house rewarded ad and the
// exit dialog, the more-apps panel and the side interstitial.
//
// Pacing of counted interstitials: at most ten per run, at least 10 s apart;
// after the tenth every counted request goes to QuibSDKManager::showAmobInterstial.
// Uncounted requests always show one.
//
// With no promotion server set nothing of it could ever fill, so the banner, the
// interstitial, the side interstitial and the more-apps panel are never put up
// (the pacing still counts). The rewarded ad and the exit dialog still come, with
// the game's own pictures in place of the ad.

class KVSDKManager {
public:
    static KVSDKManager* getInstance();

    // Removes any house banner, then adds one (z 100) and lifts the screen unless
    // the platform's banner has loaded.
    void showBanner();
    // Removes the running scene's "ad_banner", if any.
    void hideBanner();
    // The platform's banner has loaded: the house banner goes.
    void onBannerSuccess();

    // A request for a house interstitial (z 100).
    void showInterstitial(bool counted);
    // True once ten counted house interstitials have been shown.
    bool getInterstitialMax() const;

    // The house rewarded ad (z 100); closing it reports a watched video.
    void showRewardVideos();
    // The exit dialog "tuichu" (z 102), unless one is already up.
    void showInterstitialTuiChu();
    // The house interstitial as the more-apps panel (z 100); not counted.
    void showInterstitialMoreApp();
    // The side interstitial (z 99, below the other popups).
    void showInterstitialCeBian();

    int getShownCount() const { return shownCount; }
    bool getIsCooling() const { return cooling; }
    // Count 0, not cooling (tests start each run fresh).
    void resetToDefaults();

    static constexpr int kMaxShown = 10;
    static constexpr float kCoolingSeconds = 10.0f;
    static constexpr int kPopupZOrder = 100;
    static constexpr int kExitZOrder = 102;
    static constexpr int kSideZOrder = 99;

private:
    KVSDKManager() = default;

    int shownCount = 0;
    bool cooling = false;
    // Bumped by resetToDefaults, so a cooling timer of an earlier run cannot end
    // the cooling of this one.
    int generation = 0;
};
