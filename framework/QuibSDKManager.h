#pragma once
// The one gateway between the game and the platform side's ad class: banner,
// interstitials, rewarded videos, the app-open ad, store review, device locale and
// links. Static operations only; the state it reads and writes is QuibData's four
// ad flags, the banner backdrop "banner_bg" of the running scene and the height of
// QuibMainLayer.
//
// Each operation does its native work first and then calls one static method of
// the ad class; a missing method is skipped silently, and text results fall back
// to 15 (banner height) or "" (language, country).
//
// The platform's callbacks come in through the exported entries of the platform
// layer, which queue them; registerCallbacks() makes the queued callbacks run the
// static twins below, always on the main thread at the start of a frame.

#include <string>

class QuibSDKManager {
public:
    // Registers the eight callback handlers with the platform layer. Start-up
    // calls it once; calling it again replaces them.
    static void registerCallbacks();

    // --- banner -----------------------------------------------------------------
    // Banner wanted: backdrop and lift when a platform banner has loaded, the
    // house banner while none has, then the platform's "showBanner".
    static void showBanner();
    // Backdrop hidden, banner not wanted, main layer at y 0, the house banner
    // removed when `alsoHouse`, then the platform's "hideBanner".
    static void hideBanner(bool alsoHouse);
    // With `check`: only when a platform banner has loaded and one is wanted.
    // Shows the backdrop and raises the main layer by getBannerHeight().
    static void changeBanner(bool check);
    // The platform's height + 15 (15 without one), at most half the window height.
    static int getBannerHeight();
    // The height rule on its own: leading ASCII digits of `text` only (anything
    // after them is ignored, no digits read as 0), saturating instead of
    // overflowing, plus 15, then at most `maxHeight` (when it is 0 or more).
    static int parseBannerHeight(const std::string& text, int maxHeight);

    // --- interstitials ------------------------------------------------------------
    static void addInterstial();
    // A loaded network interstitial when there is one (the loaded mark is used up),
    // otherwise an uncounted house interstitial 0.3 s later.
    static void showAmobInterstial();
    // The house interstitial (QuibHouseAds::showInterstitial(counted)) 0.3 s later, on the running scene so
    // that a screen change does not cancel it.
    static void showKVInterstial(bool counted);

    // --- rewarded video -----------------------------------------------------------
    static bool isRewardVideoLoader();
    // Pauses the music, uses up the loaded mark, then "showRewardVideo".
    static void showRewardVideo();
    static void addRewardVideo();

    // --- other platform calls -------------------------------------------------------
    static void showNative();
    static void closeNative();
    // Asks the platform to show the loaded app-open ad; false when it has no such
    // method (then no end report will ever come).
    static bool showOpen();
    static void showOpenBack();
    static void showExit();
    static void showCommon();
    static void onCommon();
    static void onYinSiZhengCe();
    static void showReview();
    static void onMore();
    static void onOpenOther(const std::string& target);
    // Device language and region as the platform gives them; "" when it cannot.
    static std::string getLanguage();
    static std::string getCountry();

    // --- callbacks (run from the main-thread queue) --------------------------------
    // Music resumed, then the item locks hear whether the video was watched.
    static void onRewardVideoClose(bool complete);
    static void onRewardVideoSuccess();
    // The first report only: the house banner goes, the backdrop follows if wanted.
    static void onBannerSuccess();
    // App-open ad: only while the logo screen is current.
    static void onOpenSuccess();
    static void onOpenFail();
    static void onOpenEnd();
    static void onInterstialSuccess();

    // The extra height above the platform's banner.
    static constexpr int kBannerMargin = 15;
    // Delay of the house interstitial after it is asked for.
    static constexpr float kInterstitialDelay = 0.3f;

    QuibSDKManager() = delete;
};
