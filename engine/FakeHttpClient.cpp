/*
 * Answers HTTP requests from memory, paced by the director's frames. send records the request,
 * picks a reply and queues it with a countdown; poll, run by the frame hook, counts down and hands
 * the due replies to deliver. After shutdown nothing more is queued or delivered, but the record
 * of sent requests remains.
 */
#include "engine/FakeHttpClient.h"

#include <algorithm>

namespace engine {

// The hook captures this, so it has to be removed before the object goes; shutdown does that, also
// from the destructor.
FakeHttpClient::FakeHttpClient() {
    hook_ = Director::getInstance()->addFrameHook([this] { poll(); });
}

FakeHttpClient::~FakeHttpClient() { shutdown(); }

// Rules are tried in the order they were added, so add a narrow pattern before a broad one.
void FakeHttpClient::answer(std::string urlPattern, Reply reply) {
    rules_.emplace_back(std::move(urlPattern), std::move(reply));
}

bool FakeHttpClient::matches(const std::string& pattern, const std::string& url) {
    // Greedy glob with backtracking to the last '*'.
    size_t p = 0, u = 0, star = std::string::npos, mark = 0;
    while (u < url.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = u;
        } else if (p < pattern.size() && pattern[p] == url[u]) {
            ++p;
            ++u;
        } else if (star != std::string::npos) {
            // Lets the last '*' take one more character and retries. With "*ab" and "aab", the
            // second 'a' fails against 'b', so the star takes the first 'a' and "ab" then matches.
            p = star + 1;
            u = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

void FakeHttpClient::send(HttpRequest* request) {
    if (!request || shutDown_) return;
    sent_.push_back({RefPtr<HttpRequest>(request), Director::getInstance()->getFrameCount()});
    std::optional<Reply> reply;
    if (responder_) reply = responder_(*request);
    if (!reply) {
        for (const auto& [pattern, r] : rules_) {
            if (matches(pattern, request->getUrl())) {
                reply = r;
                break;
            }
        }
    }
    if (!reply) reply = defaultReply_;
    // A delay of 0 or less becomes 1, so an answer always waits for a poll.
    int delay = std::max(1, reply->delayFrames.value_or(delayFrames_));
    pending_.push_back({RefPtr<HttpRequest>(request), std::move(*reply), delay});
}

// The pointers are kept alive by the sent record, so do not rely on them after clearSent.
std::vector<HttpRequest*> FakeHttpClient::sentMatching(const std::string& urlPattern) const {
    std::vector<HttpRequest*> out;
    for (const auto& s : sent_)
        if (matches(urlPattern, s.request->getUrl())) out.push_back(s.request.get());
    return out;
}

void FakeHttpClient::poll() {
    if (shutDown_) return;
    // Requests sent by handlers during this poll wait for the next one.
    std::vector<Pending> current;
    current.swap(pending_);
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (auto& p : current) {
        // A delay of 2 drops to 1 at the first poll and is delivered at the second. Silent replies
        // are not counted down.
        if (!p.reply.never && --p.framesLeft <= 0)
            due.push_back(std::move(p));
        else
            waiting.push_back(std::move(p));
    }
    // Put back before delivering, so that requests sent by handlers are appended to this list.
    pending_ = std::move(waiting);

    for (auto& p : due) {
        // A handler may shut the client down; the remaining due replies are then dropped.
        if (shutDown_) break;
        RefPtr<HttpResponse> response(HttpResponse::create(p.request.get()));
        if (!response) continue;
        const Reply& r = p.reply;
        size_t cap = limits_.maxBytesFor(p.request->getKind());
        if (r.transportFailure) {
            response->setError(r.error);
        } else if (r.body.size() > cap) {
            // The status is still reported, but the body is left out. A body of exactly the cap's
            // size passes.
            response->setStatusCode(r.status);
            response->setError("body is over the cap of " + std::to_string(cap) + " bytes");
        } else {
            response->setStatusCode(r.status);
            response->setSucceeded(r.status >= 200 && r.status < 300);
            response->setBody(r.body);
        }
        deliver(response.get());
    }
}

// May be called repeatedly: the hook id is zeroed once it has been removed.
void FakeHttpClient::shutdown() {
    if (hook_) {
        Director::getInstance()->removeFrameHook(hook_);
        hook_ = 0;
    }
    shutDown_ = true;
    pending_.clear();
}

}  // namespace engine
