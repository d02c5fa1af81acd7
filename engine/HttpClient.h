#pragma once
// The game's way to the network. Requests are sent at once and answered later:
// every reply, also an instant failure such as a refused URL, reaches the request's
// handler on the main thread from the frame loop, never inside send(). Several
// requests may be in flight; replies arrive in any order. Handlers may send new
// requests. After shutdown() nothing more is delivered.

#include <cstddef>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

// Every limit of a transfer. Zero turns a time limit off.
struct HttpLimits {
    long connectTimeoutMs = 10'000;
    long jsonTimeoutMs = 30'000;      // whole transfer
    long pictureTimeoutMs = 60'000;   // whole transfer
    long lowSpeedBytesPerSecond = 1;  // abort when slower than this ...
    long lowSpeedSeconds = 15;        // ... for this long
    long maxRedirects = 3;
    size_t jsonMaxBytes = 1u << 20;
    size_t pictureMaxBytes = 8u << 20;

    long timeoutMsFor(HttpRequest::Kind kind) const {
        return kind == HttpRequest::Kind::PICTURE ? pictureTimeoutMs : jsonTimeoutMs;
    }
    size_t maxBytesFor(HttpRequest::Kind kind) const {
        return kind == HttpRequest::Kind::PICTURE ? pictureMaxBytes : jsonMaxBytes;
    }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The installed client, or the libcurl one (created on first use).
    static HttpClient* getInstance();
    // Installs a client that the caller owns (tests install a fake); null goes back
    // to the libcurl one. Uninstall before destroying the installed client.
    static void setInstance(HttpClient* client);
    // Shuts down and frees the libcurl client if it was ever created (end of run).
    static void destroyDefaultInstance();

    // Takes a reference to the request until its reply has been delivered.
    virtual void send(HttpRequest* request) = 0;
    // Aborts every transfer; nothing is delivered afterwards, also for later sends.
    virtual void shutdown() = 0;
    virtual bool isShutDown() const = 0;
    // Requests sent and not yet delivered.
    virtual size_t getPendingCount() const = 0;

    // Applies to transfers started afterwards.
    void setLimits(const HttpLimits& limits) { limits_ = limits; }
    const HttpLimits& getLimits() const { return limits_; }

protected:
    HttpClient() = default;
    // Calls the request's handler; an exception from it stops here, not in the frame loop.
    void deliver(HttpResponse* response);

    HttpLimits limits_;
};

}  // namespace engine
