#pragma once
// An in-process stand-in for the network, for game tests. It records every request
// and answers from rules matched against the URL, or from a test callback, after a
// settable number of frames. Like the real client it never answers inside send():
// the earliest answer comes at the next frame. Body caps of the limits apply.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/HttpClient.h"

namespace engine {

class FakeHttpClient : public HttpClient {
public:
    struct Reply {
        long status = 200;
        std::string body;
        bool transportFailure = false;  // no HTTP reply at all (offline, refused, timed out)
        std::string error;              // error text of a transport failure
        std::optional<int> delayFrames;  // overrides the client's delay
        bool never = false;              // the server never answers: stays pending

        static Reply ok(std::string body) { return withStatus(200, std::move(body)); }
        static Reply withStatus(long code, std::string body = "") {
            Reply r;
            r.status = code;
            r.body = std::move(body);
            return r;
        }
        static Reply failure(std::string error = "simulated network failure") {
            Reply r;
            r.status = 0;
            r.transportFailure = true;
            r.error = std::move(error);
            return r;
        }
        static Reply silence() {
            Reply r;
            r.never = true;
            return r;
        }
    };
    // Asked first for every request; nothing means "use the rules".
    using Responder = std::function<std::optional<Reply>(const HttpRequest&)>;

    struct Sent {
        RefPtr<HttpRequest> request;
        unsigned long frame;  // director frame count when it was sent
    };

    // Hooks itself into the director's frames.
    FakeHttpClient();
    ~FakeHttpClient() override;

    void send(HttpRequest* request) override;
    void shutdown() override;
    bool isShutDown() const override { return shutDown_; }
    size_t getPendingCount() const override { return pending_.size(); }

    // Rules: the first rule whose pattern matches the whole URL answers. In a
    // pattern '*' stands for any run of characters, e.g. "*/v1/api/advert".
    void answer(std::string urlPattern, Reply reply);
    void clearRules() { rules_.clear(); }
    void setResponder(Responder responder) { responder_ = std::move(responder); }
    // Answer of a request that no rule matches; a transport failure by default.
    void setDefaultReply(Reply reply) { defaultReply_ = std::move(reply); }
    // Frames from send to delivery, at least 1 (the default).
    void setDelayFrames(int frames) { delayFrames_ = frames; }

    const std::vector<Sent>& getSent() const { return sent_; }
    // Sent requests whose URL matches the pattern.
    std::vector<HttpRequest*> sentMatching(const std::string& urlPattern) const;
    void clearSent() { sent_.clear(); }

    // Counts down the delays and delivers what is due; the frame hook calls it.
    void poll();

    static bool matches(const std::string& pattern, const std::string& url);

private:
    struct Pending {
        RefPtr<HttpRequest> request;
        Reply reply;
        int framesLeft;
    };

    std::vector<std::pair<std::string, Reply>> rules_;
    Responder responder_;
    Reply defaultReply_ = Reply::failure("no rule for this URL");
    int delayFrames_ = 1;
    std::vector<Sent> sent_;
    std::vector<Pending> pending_;
    Director::HookId hook_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
