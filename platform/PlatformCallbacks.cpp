/*
 * Carries ad callbacks from the platform side to the game's handlers. The exported entries and
 * PlatformCallbacks::post share one path: the id is queued on the director, and the queued
 * function later finds the handler in a table and runs it. Because the lookup happens at that
 * point, a handler replaced after the post is the one that counts.
 */
#include "platform/PlatformCallbacks.h"

#include <cstdio>
#include <exception>

#include "engine/Director.h"

namespace platform {

namespace {

// Indexed by the enum value, so the order must follow Callback: BannerSuccess is 3 and finds
// "ADBannerView.onBannerSuccess". A callback added to the enum and kAllCallbacks but not here
// would still compile and get an empty name.
constexpr std::array<std::string_view, kAllCallbacks.size()> kNames{
    "ADRewardVideoView.onRewardVideoClose", "ADRewardVideoView.onRewardVideoCloseComplete",
    "ADRewardVideoView.onRewardVideoSuccess", "ADBannerView.onBannerSuccess",
    "ADOpenView.onOpenSuccess", "ADOpenView.onOpenFail", "ADOpenView.onOpenEnd",
    "ADInterstialView.onInterstialSuccess",
};

// Touched on the main thread only: by setHandler and by the queued calls.
std::array<std::function<void()>, kAllCallbacks.size()>& handlers() {
    static std::array<std::function<void()>, kAllCallbacks.size()> table;
    return table;
}

void run(Callback id) {
    // A copy, so that a handler may replace itself.
    std::function<void()> handler = handlers()[size_t(id)];
    // Calling an empty std::function would throw. A callback queued before clearHandlers and run
    // after it ends here quietly.
    if (!handler) return;
    // Nothing a handler throws gets past this function into the director, which called it from its
    // queue.
    try {
        handler();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "platform: callback %.*s failed: %s\n", int(kNames[size_t(id)].size()),
                     kNames[size_t(id)].data(), e.what());
    } catch (...) {
        std::fprintf(stderr, "platform: callback %.*s failed\n", int(kNames[size_t(id)].size()),
                     kNames[size_t(id)].data());
    }
}

}  // namespace

void PlatformCallbacks::setHandler(Callback id, std::function<void()> handler) {
    handlers()[size_t(id)] = std::move(handler);
}

void PlatformCallbacks::clearHandlers() {
    for (auto& h : handlers()) h = nullptr;
}

void PlatformCallbacks::post(Callback id) {
    // Only the id is captured; the handler table is left alone here because this may be a foreign
    // thread.
    engine::Director::getInstance()->post([id] { run(id); });
}

std::string_view PlatformCallbacks::name(Callback id) { return kNames[size_t(id)]; }

// The match is exact and includes the class part: "onOpenEnd" alone gives nothing,
// "ADOpenView.onOpenEnd" gives OpenEnd.
std::optional<Callback> PlatformCallbacks::fromName(std::string_view name) {
    for (Callback id : kAllCallbacks)
        if (kNames[size_t(id)] == name) return id;
    return std::nullopt;
}

}  // namespace platform

using platform::Callback;
using platform::PlatformCallbacks;

extern "C" {

// The native side finds these entries by symbol name, so C linkage keeps the names unmangled, and
// changing a class or method word in the macro changes the exported symbol.
void VARNELLE_AD_ENTRY(ADRewardVideoView, onRewardVideoClose)(void*, void*) {
    PlatformCallbacks::post(Callback::RewardVideoClose);
}
void VARNELLE_AD_ENTRY(ADRewardVideoView, onRewardVideoCloseComplete)(void*, void*) {
    PlatformCallbacks::post(Callback::RewardVideoCloseComplete);
}
void VARNELLE_AD_ENTRY(ADRewardVideoView, onRewardVideoSuccess)(void*, void*) {
    PlatformCallbacks::post(Callback::RewardVideoSuccess);
}
void VARNELLE_AD_ENTRY(ADBannerView, onBannerSuccess)(void*, void*) {
    PlatformCallbacks::post(Callback::BannerSuccess);
}
void VARNELLE_AD_ENTRY(ADOpenView, onOpenSuccess)(void*, void*) { PlatformCallbacks::post(Callback::OpenSuccess); }
void VARNELLE_AD_ENTRY(ADOpenView, onOpenFail)(void*, void*) { PlatformCallbacks::post(Callback::OpenFail); }
void VARNELLE_AD_ENTRY(ADOpenView, onOpenEnd)(void*, void*) { PlatformCallbacks::post(Callback::OpenEnd); }
void VARNELLE_AD_ENTRY(ADInterstialView, onInterstialSuccess)(void*, void*) {
    PlatformCallbacks::post(Callback::InterstialSuccess);
}

}  // extern "C"
