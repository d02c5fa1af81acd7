#pragma once
// The ad callbacks the platform side sends back, and their exported native entries.
//
// An entry may be called on any thread, also from inside a platform call: it only
// queues its callback (Director::post), and the handler the game registered runs at
// the start of the next frame on the main thread. A callback without a handler at
// that moment does nothing.

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/Platform.h"

namespace platform {

enum class Callback {
    RewardVideoClose,          // ADRewardVideoView.onRewardVideoClose: closed without reward
    RewardVideoCloseComplete,  // ADRewardVideoView.onRewardVideoCloseComplete: closed, reward earned
    RewardVideoSuccess,        // ADRewardVideoView.onRewardVideoSuccess: a video has loaded
    BannerSuccess,             // ADBannerView.onBannerSuccess: a banner has loaded
    OpenSuccess,               // ADOpenView.onOpenSuccess: the app-open ad has loaded
    OpenFail,                  // ADOpenView.onOpenFail: the app-open ad failed to load
    OpenEnd,                   // ADOpenView.onOpenEnd: the app-open ad is over
    InterstialSuccess,         // ADInterstialView.onInterstialSuccess: an interstitial has loaded
};

inline constexpr std::array<Callback, 8> kAllCallbacks{
    Callback::RewardVideoClose, Callback::RewardVideoCloseComplete, Callback::RewardVideoSuccess,
    Callback::BannerSuccess,    Callback::OpenSuccess,              Callback::OpenFail,
    Callback::OpenEnd,          Callback::InterstialSuccess,
};

class PlatformCallbacks {
public:
    // Main thread only. An empty function removes the handler.
    static void setHandler(Callback id, std::function<void()> handler);
    static void clearHandlers();

    // Queues the callback's handler for the next frame. Safe from any thread.
    static void post(Callback id);

    // "ADRewardVideoView.onRewardVideoClose" and so on.
    static std::string_view name(Callback id);
    static std::optional<Callback> fromName(std::string_view name);
};

}  // namespace platform

// Exported entries, one per callback, under the platform's native-method naming:
// Java_<package>_<class>_<method>, for example
// Java_com_varnelle_ad_ADRewardVideoView_onRewardVideoClose. Both arguments (the
// platform's environment and class) are ignored.
#define VARNELLE_AD_ENTRY3(package, cls, method) Java_##package##_##cls##_##method
#define VARNELLE_AD_ENTRY2(package, cls, method) VARNELLE_AD_ENTRY3(package, cls, method)
#define VARNELLE_AD_ENTRY(cls, method) VARNELLE_AD_ENTRY2(VARNELLE_AD_PACKAGE, cls, method)
#define VARNELLE_AD_EXPORT __attribute__((visibility("default"), used))

extern "C" {
VARNELLE_AD_EXPORT void VARNELLE_AD_ENTRY(ADRewardVideoView, onRewardVideoClose)(void* env, void* clazz);
VARNELLE_AD_EXPORT void VARNELLE_AD_ENTRY(ADRewardVideoView, onRewardVideoCloseComplete)(void* env, void* clazz);
VARNELLE_AD_EXPORT void VARNELLE_AD_ENTRY(ADRewardVideoView, onRewardVideoSuccess)(void* env, void* clazz);
VARNELLE_AD_EXPORT void VARNELLE_AD_ENTRY(ADBannerView, onBannerSuccess)(void* env, void* clazz);
VARNELLE_AD_EXPORT void VARNELLE_AD_ENTRY(ADOpenView, onOpenSuccess)(void* env, void* clazz);
VARNELLE_AD_EXPORT void VARNELLE_AD_ENTRY(ADOpenView, onOpenFail)(void* env, void* clazz);
VARNELLE_AD_EXPORT void VARNELLE_AD_ENTRY(ADOpenView, onOpenEnd)(void* env, void* clazz);
VARNELLE_AD_EXPORT void VARNELLE_AD_ENTRY(ADInterstialView, onInterstialSuccess)(void* env, void* clazz);
}
