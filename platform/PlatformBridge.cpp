/*
 * Forwards the game's calls to whichever Platform is installed and turns every outcome of a method
 * call into a CallResult. The three short forms supply the ad class and a signature and go through
 * call(), which checks the request, asks hasMethod and only then runs the method. The platform and
 * the end listener live in function statics, shared by the static methods without a lock.
 */
#include "platform/PlatformBridge.h"

#include <cstdio>
#include <exception>

#include "engine/Director.h"

namespace platform {

namespace {

// Built on first use, so it is ready even for a call made during static initialisation; null until
// setPlatform.
std::shared_ptr<Platform>& installed() {
    static std::shared_ptr<Platform> platform;
    return platform;
}

std::function<void()>& endListener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void PlatformBridge::setEndListener(std::function<void()> listener) { endListener() = std::move(listener); }

void PlatformBridge::setPlatform(std::shared_ptr<Platform> platform) { installed() = std::move(platform); }

Platform* PlatformBridge::getPlatform() { return installed().get(); }

CallResult PlatformBridge::call(std::string_view className, std::string_view method, std::string_view signature,
                                const std::optional<std::string>& argument) {
    const bool takesText = signature == kSignatureTakesText;
    const bool returnsText = signature == kSignatureReturnsText;
    if (!takesText && !returnsText && signature != kSignatureVoid) return CallResult::missingMethod();
    // A text with "()V", or "(Ljava/lang/String;)V" without one, stops here before the platform is
    // asked.
    if (takesText != argument.has_value()) return CallResult::missingMethod();

    // Keep the platform alive through the call even if it replaces itself.
    std::shared_ptr<Platform> platform = installed();
    if (!platform) return CallResult::missingMethod();
    try {
        if (!platform->hasMethod(className, method, signature)) return CallResult::missingMethod();
        std::optional<std::string> answer = platform->call(className, method, signature, argument);
        CallResult result;
        result.missing = false;
        // A found method that answered nothing gives "" and not nullopt, so textOr() returns ""
        // here and its fallback is kept for missing methods.
        if (returnsText) result.text = answer ? std::move(*answer) : std::string();
        return result;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "platform: %.*s failed: %s\n", int(method.size()), method.data(), e.what());
    } catch (...) {
        std::fprintf(stderr, "platform: %.*s failed\n", int(method.size()), method.data());
    }
    // Reached only after an exception: a method that threw looks to the caller like one that does
    // not exist.
    return CallResult::missingMethod();
}

CallResult PlatformBridge::callVoid(std::string_view method) {
    return call(kAdViewClass, method, kSignatureVoid);
}

CallResult PlatformBridge::callText(std::string_view method) {
    return call(kAdViewClass, method, kSignatureReturnsText);
}

CallResult PlatformBridge::callWithText(std::string_view method, const std::string& text) {
    return call(kAdViewClass, method, kSignatureTakesText, text);
}

void PlatformBridge::endApplication() {
    std::shared_ptr<Platform> platform = installed();
    if (platform)
        platform->endApplication();
    else
        engine::Director::getInstance()->end();
    // A copy: the listener may replace itself.
    if (std::function<void()> listener = endListener()) listener();
}

}  // namespace platform
