/*
 * Builds the body of a form POST, and repairs or judges URLs before they are fetched. Both
 * encoders share the byte tests and the %XX writer: percentEncode escapes the reserved characters
 * too, as a field's text needs, while encodeUrl keeps those that give a URL its structure.
 * encodeUrl lets control bytes through and whyNotFetchable refuses them, so a repaired URL still
 * has to pass that check.
 */
#include "engine/HttpRequest.h"

#include <cctype>

namespace engine {

HttpRequest* HttpRequest::create() { return createObject<HttpRequest>(); }

void HttpRequest::addFormField(std::string key, std::string value) {
    fields_.emplace_back(std::move(key), std::move(value));
}

std::string HttpRequest::getBody() const {
    if (fields_.empty()) return data_;
    std::string body;
    for (const auto& [key, value] : fields_) {
        // Even a pair with an empty key and value adds "=", so the body is empty here only before
        // the first pair.
        if (!body.empty()) body += '&';
        body += percentEncode(key);
        body += '=';
        body += percentEncode(value);
    }
    return body;
}

namespace {

// Spelled out as ranges, so the answer does not hang on the C locale.
bool isUnreserved(unsigned char u) {
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
           u == '_' || u == '~';
}

// The cast matters: isxdigit is undefined for a negative char, which a byte above 0x7F can be.
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

void appendEscaped(std::string& out, unsigned char u) {
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[u >> 4];
    out += hex[u & 0x0F];
}

}  // namespace

std::string HttpRequest::percentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (isUnreserved(u))
            out += c;
        else
            appendEscaped(out, u);
    }
    return out;
}

std::string HttpRequest::encodeUrl(std::string_view url) {
    static constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=";
    std::string out;
    out.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        const auto u = static_cast<unsigned char>(c);
        const bool control = u < 0x20 || u == 0x7F;
        // Needs two hex digits after the "%": "%20" is kept, while "100%" becomes "100%25" and
        // "%zz" becomes "%25zz".
        const bool escape = c == '%' && i + 2 < url.size() && isHexDigit(url[i + 1]) && isHexDigit(url[i + 2]);
        if (control || isUnreserved(u) || kReserved.find(c) != std::string_view::npos || escape)
            out += c;
        else
            appendEscaped(out, u);
    }
    return out;
}

std::string HttpRequest::whyNotFetchable(std::string_view url) {
    if (url.empty()) return "an empty URL";
    if (url.size() > kMaxUrlLength) return "a URL of " + std::to_string(url.size()) + " bytes";
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Control bytes could end the request line or a header early.
        if (u <= 0x20 || u == 0x7F) return "a URL with a control character or space";
    }
    // Only the URL's side is lowered, so a prefix must be given in lower case.
    auto startsWithNoCase = [&](std::string_view prefix) {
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
