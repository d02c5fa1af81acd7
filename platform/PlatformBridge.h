#pragma once
// The one way the game calls the platform side. Every call looks its method up
// afresh (nothing is cached) and answers nothing, a text, or "missing" when the
// method, its signature or the whole platform is absent. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace platform {

struct CallResult {
    // The method could not be found (or failed); the caller applies its own default.
    bool missing = true;
    // Set for a found "()Ljava/lang/String;" method (empty when it answered nothing).
    std::optional<std::string> text;

    bool found() const { return !missing; }
    std::string textOr(std::string fallback) const { return text ? *text : std::move(fallback); }

    static CallResult missingMethod() { return {}; }
};

class PlatformBridge {
public:
    // Installs the implementation (null: every call is missing). The bridge shares
    // ownership, so a test may keep its own handle on the fake.
    static void setPlatform(std::shared_ptr<Platform> platform);
    static Platform* getPlatform();

    // A static method of any class. `argument` must be set exactly for
    // "(Ljava/lang/String;)V"; any other signature than the three the game uses, or an
    // argument that does not fit the signature, reads as missing.
    static CallResult call(std::string_view className, std::string_view method, std::string_view signature,
                           const std::optional<std::string>& argument = std::nullopt);

    // Static methods of the ad class.
    static CallResult callVoid(std::string_view method);                           // "()V"
    static CallResult callText(std::string_view method);                           // "()Ljava/lang/String;"
    static CallResult callWithText(std::string_view method, const std::string& text);  // "(Ljava/lang/String;)V"

    // The game's quit: handed to the platform; without one, the director stops.
    // Then the end listener, if one is set, hears of it.
    static void endApplication();
    // Who must know that the game asked to end (a headless host stops its frames,
    // whatever the platform made of the call). Empty: nobody.
    static void setEndListener(std::function<void()> listener);
};

}  // namespace platform
