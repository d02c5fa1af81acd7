#pragma once
// The HTTP client on libcurl's multi interface. No thread of its own: a frame hook
// advances every transfer without waiting (perform + read the finished ones) and
// delivers the replies there. Only http and https, also after a redirect; TLS
// peers are verified; no cookies. The limits come from HttpLimits.

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/HttpClient.h"

namespace engine {

class CurlHttpClient : public HttpClient {
public:
    // Hooks itself into the director's frames.
    CurlHttpClient();
    // Aborts what is still in flight.
    ~CurlHttpClient() override;

    void send(HttpRequest* request) override;
    void shutdown() override;
    bool isShutDown() const override { return shutDown_; }
    size_t getPendingCount() const override { return transfers_.size() + ready_.size(); }

    // One step of every transfer, never waiting, then the replies that are ready.
    // The frame hook calls it; tests may too.
    void poll();

private:
    struct Transfer;
    // An instant failure: answered at the next poll, never inside send().
    void failLater(HttpRequest* request, std::string error);
    RefPtr<HttpResponse> finish(Transfer& transfer, int result);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<RefPtr<HttpResponse>> ready_;
    Director::HookId hook_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
