/*
 * Hands out the HTTP client in use, an installed one before the default, and runs the reply
 * handlers for clients.
 */
#include "engine/HttpClient.h"

#include <exception>
#include <memory>

#include "engine/CurlHttpClient.h"
#include "engine/Log.h"

namespace engine {

namespace {
HttpClient* installed = nullptr;
std::unique_ptr<CurlHttpClient>& defaultClient() {
    static std::unique_ptr<CurlHttpClient> client;
    return client;
}
}  // namespace

HttpClient* HttpClient::getInstance() {
    if (installed) return installed;
    auto& client = defaultClient();
    // Built on first use, and again if asked for after destroyDefaultInstance().
    if (!client) client = std::make_unique<CurlHttpClient>();
    return client.get();
}

// Not owned: the caller keeps the client alive while it is installed; null brings back the
// default.
void HttpClient::setInstance(HttpClient* client) { installed = client; }

void HttpClient::destroyDefaultInstance() { defaultClient().reset(); }

void HttpClient::deliver(HttpResponse* response) {
    HttpRequest* request = response->getRequest();
    // A copy: the handler may replace the request's handler while it runs.
    HttpRequest::Callback callback = request->getResponseCallback();
    if (!callback) return;
    // An exception ends here as a log line, so a failing handler does not unwind into the code
    // that delivers replies.
    try {
        callback(this, response);
    } catch (const std::exception& e) {
        log(LogLevel::Error, "http", "reply handler for " + request->getUrl() + " threw: " + e.what());
    } catch (...) {
        log(LogLevel::Error, "http", "reply handler for " + request->getUrl() + " threw");
    }
}

}  // namespace engine
