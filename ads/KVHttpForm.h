#pragma once
// How every promotion client talks to the server: one POST per request to the
// base address plus a path under "/v1/api/", with a plain form body sent exactly
// as built (no escaping: the server reads the values as they stand), a tag for
// bookkeeping and a reply handler. Sent at once and forgotten; the HTTP client
// keeps the request until its reply has been delivered on the main thread.

#include <string>

#include "engine/HttpRequest.h"

namespace engine {
class HttpResponse;
}

class KVHttpForm {
public:
    // Scheme and host of the promotion server, without a trailing slash. A build
    // setting, empty when the build names no server (then every request fails at
    // once, without touching the network); tests point it at their own server.
    static const std::string& getBaseAddress();
    static void setBaseAddress(std::string address);
    static const char* const kDefaultBaseAddress;

    // POST base address + path with `body` as the request data.
    static void sendPost(const std::string& path, const std::string& body, const std::string& tag,
                         engine::HttpRequest::Callback handler);
    // GET of a picture URL, unchanged.
    static void sendGet(const std::string& url, const std::string& tag, engine::HttpRequest::Callback handler);

    // A reply counts only when one arrived, it succeeded and its status is exactly 200.
    static bool isUsable(const engine::HttpResponse* response);
};
