#pragma once
// The platform side of the app, as the game sees it: static methods of one ad class,
// found by class name, method name and signature at every call, and a few callbacks
// the platform sends back (PlatformCallbacks.h). The desktop stand-in and the test
// fake implement this interface; PlatformBridge is the only caller.
//
// The contract every implementation keeps (the game waits on it behind a spinner or
// on the logo screen, and would wait for ever otherwise):
//   - a "showRewardVideo" call always ends in exactly one of the two close callbacks,
//     onRewardVideoClose (no reward) or onRewardVideoCloseComplete (reward earned),
//     also when there is nothing to show (then at once);
//   - a "showOpen" call always ends in onOpenEnd, also when there is nothing to show.
// Callbacks are never run inside a platform call or on a foreign thread: they go
// through PlatformCallbacks::post, which queues them for the start of the next frame.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The platform side's ad package in the platform's native-method spelling (dots
// written as underscores; our package has no underscores of its own). The exported
// callback entries and the ad class name are both derived from this one token.
#define VARNELLE_AD_PACKAGE com_varnelle_ad

#define VARNELLE_PLATFORM_STR2(x) #x
#define VARNELLE_PLATFORM_STR(x) VARNELLE_PLATFORM_STR2(x)

namespace platform {

namespace detail {
inline constexpr std::string_view kPackageToken = VARNELLE_PLATFORM_STR(VARNELLE_AD_PACKAGE);
inline constexpr std::string_view kAdViewSuffix = "/ADView";

constexpr std::array<char, kPackageToken.size() + kAdViewSuffix.size() + 1> makeAdViewClass() {
    std::array<char, kPackageToken.size() + kAdViewSuffix.size() + 1> out{};
    std::size_t i = 0;
    for (char c : kPackageToken) out[i++] = c == '_' ? '/' : c;
    for (char c : kAdViewSuffix) out[i++] = c;
    out[i] = '\0';
    return out;
}
inline constexpr auto kAdViewClassText = makeAdViewClass();
}  // namespace detail

// The ad class, in the platform's class-lookup spelling ("com/varnelle/ad/ADView").
inline constexpr std::string_view kAdViewClass{detail::kAdViewClassText.data(),
                                               detail::kAdViewClassText.size() - 1};

// The three signatures the game uses.
inline constexpr std::string_view kSignatureVoid = "()V";
inline constexpr std::string_view kSignatureReturnsText = "()Ljava/lang/String;";
inline constexpr std::string_view kSignatureTakesText = "(Ljava/lang/String;)V";

class Platform {
public:
    virtual ~Platform() = default;

    // Whether the class has a static method of that name and signature.
    virtual bool hasMethod(std::string_view className, std::string_view method,
                           std::string_view signature) const = 0;
    // Runs a method that hasMethod reported. `argument` is set exactly for
    // "(Ljava/lang/String;)V". The answer is read only for "()Ljava/lang/String;"
    // (nothing there reads as an empty text).
    virtual std::optional<std::string> call(std::string_view className, std::string_view method,
                                            std::string_view signature,
                                            const std::optional<std::string>& argument) = 0;
    // The game's quit button. The desktop ends the frame loop; the fake only records it.
    virtual void endApplication() = 0;
};

}  // namespace platform
