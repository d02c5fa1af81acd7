#pragma once
// The platform for tests. Records every call in order (with its frame and game
// time), answers what the test sets, and fires callbacks when told to or as a
// scripted reaction to a call. Every callback goes through PlatformCallbacks::post,
// the same queue as the exported entries, so handlers run at the next frame.
//
// By default every method of kPlatformMethods is present; text methods answer
// getLanguage "en-US", getCountry "US", getBannerHeight "50" and getSDPictures ""
// (a test that writes screenshots sets a path). Nothing is fired unless scripted,
// so a test that shows a rewarded video or the app-open ad scripts the close
// (the contract in Platform.h) or fires it by hand. Everything but fire() belongs
// to the main thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/PlatformCallbacks.h"
#include "platform/VirtualTimer.h"

namespace platform {

class FakePlatform : public Platform {
public:
    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        std::optional<std::string> argument;
        unsigned long frame = 0;  // Director::getFrameCount() at the call
        double time = 0;          // Director::getTotalTime() at the call
    };

    FakePlatform();

    // Creates a fake and installs it in PlatformBridge; the handle stays usable.
    static std::shared_ptr<FakePlatform> install();

    // --- methods and answers ---------------------------------------------------
    // Removes a method (any signature) so that the bridge reports it missing.
    void setMissing(std::string_view method);
    // Adds or restores a method with that signature (the table's when empty).
    void setPresent(std::string_view method, std::string_view signature = {});
    // The text a "()Ljava/lang/String;" method answers; makes it present.
    void setAnswer(std::string_view method, std::string answer);

    // --- scripted reactions ----------------------------------------------------
    // After every call of `method` (only the next one when `once`), fire `callback`
    // `delaySeconds` of game time later (0: queued at once, run at the next frame).
    void react(std::string_view method, Callback callback, double delaySeconds = 0, bool once = false);
    void clearReactions() { reactions_.clear(); }

    // Queues the callback like the exported entry would. Safe from any thread.
    static void fire(Callback callback) { PlatformCallbacks::post(callback); }

    // --- the record ------------------------------------------------------------
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsTo(std::string_view method) const;
    size_t countCalls(std::string_view method) const;
    // Method names in call order.
    std::vector<std::string> methodNames() const;
    // Calls the bridge asked for but found missing (unknown name, signature or class).
    const std::vector<Call>& missedCalls() const { return missed_; }
    void clearCalls() {
        calls_.clear();
        missed_.clear();
    }
    int endApplicationCount() const { return endCount_; }

    // --- Platform ----------------------------------------------------------------
    bool hasMethod(std::string_view className, std::string_view method,
                   std::string_view signature) const override;
    std::optional<std::string> call(std::string_view className, std::string_view method,
                                    std::string_view signature,
                                    const std::optional<std::string>& argument) override;
    // Recorded (as a call of "endApplication"), not obeyed.
    void endApplication() override;

private:
    struct Method {
        std::string name;
        std::string signature;
        std::string answer;
    };
    struct Reaction {
        std::string method;
        Callback callback;
        double delay;
        bool once;
    };
    Method* find(std::string_view name);
    void record(std::string_view className, std::string_view method, std::string_view signature,
                const std::optional<std::string>& argument);

    std::vector<Method> methods_;
    std::vector<Reaction> reactions_;
    std::vector<Call> calls_;
    mutable std::vector<Call> missed_;
    int endCount_ = 0;
    VirtualTimer timer_;
};

}  // namespace platform
