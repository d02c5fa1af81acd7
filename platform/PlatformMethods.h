#pragma once
// Every static method of the ad class that the game calls, with its signature. Both
// the desktop stand-in and the test fake answer exactly these.

#include <array>
#include <string_view>

#include "platform/Platform.h"

namespace platform {

struct PlatformMethod {
    std::string_view name;
    std::string_view signature;
};

inline constexpr std::array<PlatformMethod, 23> kPlatformMethods{{
    // Banner.
    {"showBanner", kSignatureVoid},
    {"hideBanner", kSignatureVoid},
    {"getBannerHeight", kSignatureReturnsText},
    // Network interstitial, native ad, rewarded video, app-open ad, exit ad.
    {"addAdmobInterstitial", kSignatureVoid},
    {"showAdmobInterstitial", kSignatureVoid},
    {"showNative", kSignatureVoid},
    {"closeNative", kSignatureVoid},
    {"addRewardVideo", kSignatureVoid},
    {"showRewardVideo", kSignatureVoid},
    {"showOpen", kSignatureVoid},
    {"showOpenBack", kSignatureVoid},
    {"showExit", kSignatureVoid},
    // Pages the platform opens: common page, rate-us, store or link, privacy, review, more apps.
    {"showCommon", kSignatureVoid},
    {"onCommon", kSignatureVoid},
    {"onOpenOther", kSignatureTakesText},
    {"onYinSiZhengCe", kSignatureVoid},
    {"showReview", kSignatureVoid},
    {"onMore", kSignatureVoid},
    // Device locale.
    {"getLanguage", kSignatureReturnsText},
    {"getCountry", kSignatureReturnsText},
    // Screenshot: where to write it, then store it or share it.
    {"getSDPictures", kSignatureReturnsText},
    {"savePrintScreen", kSignatureVoid},
    {"sendEmailPrintScreen", kSignatureVoid},
}};

// The entry of that name, or null.
constexpr const PlatformMethod* findPlatformMethod(std::string_view name) {
    for (const PlatformMethod& m : kPlatformMethods)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace platform
