/*
 * Plays the platform side from a method table, a list of scripted reactions and two logs, one of
 * calls and one of failed lookups. A request through PlatformBridge first meets hasMethod, which
 * needs class, name and signature to match, and only then call, which records it, starts its
 * reactions and answers from the table. Reactions end in PlatformCallbacks::post, so a handler
 * runs from the director's queue and not inside the call. The setters edit the same table, so a
 * change counts from the next lookup on.
 */
#include "platform/FakePlatform.h"

#include <algorithm>

#include "engine/Director.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformMethods.h"

namespace platform {

FakePlatform::FakePlatform() {
    // The table is filled before the answers are set: setAnswer on a name it can't find appends an
    // entry, and filling afterwards would leave two entries with one name, of which find sees only
    // the first.
    for (const PlatformMethod& m : kPlatformMethods) methods_.push_back({std::string(m.name), std::string(m.signature), {}});
    setAnswer("getLanguage", "en-US");
    setAnswer("getCountry", "US");
    setAnswer("getBannerHeight", "50");
}

std::shared_ptr<FakePlatform> FakePlatform::install() {
    auto fake = std::make_shared<FakePlatform>();
    PlatformBridge::setPlatform(fake);
    return fake;
}

// The pointer leads into methods_, so it is good only until an entry is added or erased.
FakePlatform::Method* FakePlatform::find(std::string_view name) {
    for (Method& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

// The stored answer goes with the entry: after setMissing and setPresent, "getLanguage" is found
// again but answers an empty text until setAnswer is called.
void FakePlatform::setMissing(std::string_view method) {
    std::erase_if(methods_, [&](const Method& m) { return m.name == method; });
}

void FakePlatform::setPresent(std::string_view method, std::string_view signature) {
    std::string sig(signature);
    if (sig.empty()) {
        const PlatformMethod* known = findPlatformMethod(method);
        // A name outside kPlatformMethods has no signature to borrow and becomes a "()V" method.
        sig = known ? std::string(known->signature) : std::string(kSignatureVoid);
    }
    // An existing entry changes its signature and keeps its answer, and the name stays unique in
    // the table.
    if (Method* m = find(method)) {
        m->signature = sig;
        return;
    }
    methods_.push_back({std::string(method), sig, {}});
}

void FakePlatform::setAnswer(std::string_view method, std::string answer) {
    Method* m = find(method);
    if (!m) {
        methods_.push_back({std::string(method), std::string(kSignatureReturnsText), {}});
        m = &methods_.back();
    }
    // The signature is overwritten because hasMethod compares it exactly. Giving "showOpen" an
    // answer therefore makes its usual "()V" lookup miss.
    m->signature = std::string(kSignatureReturnsText);
    m->answer = std::move(answer);
}

void FakePlatform::react(std::string_view method, Callback callback, double delaySeconds, bool once) {
    reactions_.push_back({std::string(method), callback, delaySeconds, once});
}

bool FakePlatform::hasMethod(std::string_view className, std::string_view method,
                             std::string_view signature) const {
    const bool present = className == kAdViewClass &&
                         std::any_of(methods_.begin(), methods_.end(), [&](const Method& m) {
                             return m.name == method && m.signature == signature;
                         });
    // A failed lookup is logged although the method is const, which is why missed_ is mutable. A
    // test that probes hasMethod directly adds to the log too.
    if (!present) {
        auto* director = engine::Director::getInstance();
        missed_.push_back({std::string(className), std::string(method), std::string(signature), std::nullopt,
                           director->getFrameCount(), director->getTotalTime()});
    }
    return present;
}

void FakePlatform::record(std::string_view className, std::string_view method, std::string_view signature,
                          const std::optional<std::string>& argument) {
    auto* director = engine::Director::getInstance();
    calls_.push_back({std::string(className), std::string(method), std::string(signature), argument,
                      director->getFrameCount(), director->getTotalTime()});
}

std::optional<std::string> FakePlatform::call(std::string_view className, std::string_view method,
                                              std::string_view signature,
                                              const std::optional<std::string>& argument) {
    record(className, method, signature, argument);
    // Every reaction to this method starts, in the order they were added. Two `once` reactions to
    // the same method are both used up by one call.
    for (auto it = reactions_.begin(); it != reactions_.end();) {
        if (it->method != method) {
            ++it;
            continue;
        }
        // Copied because the reaction may be erased below, while the timer's function runs after
        // this call has returned.
        const Callback callback = it->callback;
        if (it->delay <= 0)
            PlatformCallbacks::post(callback);
        else
            timer_.after(it->delay, [callback] { PlatformCallbacks::post(callback); });
        // erase already returns the following element, so the iterator moves on by itself only
        // when the reaction stays.
        it = it->once ? reactions_.erase(it) : it + 1;
    }
    const Method* m = find(method);
    // A direct call may name a method the table lacks: it is still recorded and still sets off its
    // reactions, but gets no answer.
    if (!m || signature != kSignatureReturnsText) return std::nullopt;
    return m->answer;
}

void FakePlatform::endApplication() {
    // Counted apart from the record, so clearCalls leaves this number as it is.
    ++endCount_;
    record(kAdViewClass, "endApplication", kSignatureVoid, std::nullopt);
}

std::vector<FakePlatform::Call> FakePlatform::callsTo(std::string_view method) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

size_t FakePlatform::countCalls(std::string_view method) const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

std::vector<std::string> FakePlatform::methodNames() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) out.push_back(c.method);
    return out;
}

}  // namespace platform
