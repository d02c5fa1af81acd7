/*
 * Builds the body of a request and vets its URL before any transfer. Form fields take precedence
 * over raw data when getBody() assembles the body.
 */
#include "engine/HttpRequest.h"

#include <cctype>

namespace engine {

HttpRequest* HttpRequest::create() { return createObject<HttpRequest>(); }

void HttpRequest::addFormField(std::string key, std::string value) {
    fields_.emplace_back(std::move(key), std::move(value));
}

std::string HttpRequest::getBody() const {
    // With fields a=1 and "b c"=2 the result is "a=1&b%20c=2"; raw data set beside them is
    // ignored.
    if (fields_.empty()) return data_;
    std::string body;
    for (const auto& [key, value] : fields_) {
        if (!body.empty()) body += '&';
        body += percentEncode(key);
        body += '=';
        body += percentEncode(value);
    }
    return body;
}

std::string HttpRequest::percentEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Through a signed char, bytes from 0x80 up would be negative and index outside hex. Here
        // 0xC3 gives "%C3".
        auto u = static_cast<unsigned char>(c);
        bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                          u == '-' || u == '.' || u == '_' || u == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0x0F];
        }
    }
    return out;
}

// The checks run in order and the first failure supplies the reason.
std::string HttpRequest::whyNotFetchable(std::string_view url) {
    if (url.empty()) return "an empty URL";
    if (url.size() > kMaxUrlLength) return "a URL of " + std::to_string(url.size()) + " bytes";
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Control bytes could end the request line or a header early.
        if (u <= 0x20 || u == 0x7F) return "a URL with a control character or space";
    }
    auto startsWithNoCase = [&](std::string_view prefix) {
        // The length test keeps url[i] in range. Only the URL is lowercased, so prefixes must be
        // given in lower case.
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWithNoCase("http://") && !startsWithNoCase("https://"))
        return "only http and https URLs are fetched";
    return "";
}

}  // namespace engine
