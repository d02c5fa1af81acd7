#include "ads/KVHttpForm.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"

namespace {
std::string& baseAddress() {
    // Built on first use from a pointer to a literal, so the address is ready even for a call made
    // during static initialisation.
    static std::string address = KVHttpForm::kDefaultBaseAddress;
    return address;
}

void sendRequest(engine::HttpRequest* request) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // Without a client the request is dropped and its handler is not called from here.
    if (client) client->send(request);
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast matters because std::tolower is undefined for negative values other than EOF, which
    // a plain char above 127 may be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

bool isIpv6Character(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }

bool isPort(std::string_view text) {
    // Five digits at most keep the value at or below 99999, so it cannot overflow; the range test
    // at the end then refuses 0 and 65536. Leading zeros pass: "00080" is 80.
    if (text.empty() || text.size() > 5) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + unsigned(c - '0');
    }
    return value >= 1 && value <= 65535;
}
}  // namespace

#ifndef VARNELLE_PROMO_SERVER
#define VARNELLE_PROMO_SERVER ""
#endif
const char* const KVHttpForm::kDefaultBaseAddress = VARNELLE_PROMO_SERVER;

const std::string& KVHttpForm::getBaseAddress() { return baseAddress(); }

bool KVHttpForm::hasServer() { return !baseAddress().empty(); }

void KVHttpForm::setBaseAddress(std::string address) { baseAddress() = std::move(address); }

std::string KVHttpForm::configureBaseAddress(const std::string& address, bool allowInsecureHttp) {
    if (address.empty()) {
        baseAddress().clear();
        return "";
    }
    std::string_view rest(address);
    const size_t sep = rest.find("://");
    if (sep == std::string_view::npos) return "wants http://HOST[:PORT] or https://HOST[:PORT]";
    const std::string scheme = lower(rest.substr(0, sep));
    if (scheme != "http" && scheme != "https") return "wants an http or https address";
    rest.remove_prefix(sep + 3);
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    // An IPv6 literal stands in brackets, so its colons are not the port's.
    std::string_view host = rest, port;
    bool hasPort = false;
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return "has an unclosed [";
        host = rest.substr(1, close - 1);
        if (host.empty()) return "names no host";
        for (char c : host)
            if (!isIpv6Character(c)) return "wants only a scheme, a host and a port";
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return "wants only a scheme, a host and a port";
            port = after.substr(1);
            hasPort = true;
        }
    } else {
        if (const size_t colon = rest.find(':'); colon != std::string_view::npos) {
            host = rest.substr(0, colon);
            port = rest.substr(colon + 1);
            hasPort = true;
        }
        if (host.empty()) return "names no host";
        for (char c : host)
            if (!isHostCharacter(c)) return "wants only a scheme, a host and a port";
    }
    if (hasPort && !isPort(port)) return "has a bad port";
    const std::string hostName = lower(host);
    const bool loopback = hostName == "127.0.0.1" || hostName == "localhost" || hostName == "::1";
    if (scheme == "http" && !loopback && !allowInsecureHttp)
        return "must be https for a host other than 127.0.0.1, localhost or [::1] (or add --promo-insecure-http)";
    baseAddress() = scheme + "://" + std::string(rest);
    return "";
}

void KVHttpForm::sendPost(const std::string& path, const std::vector<Field>& fields, const std::string& tag,
                          engine::HttpRequest::Callback handler) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    if (!request) return;
    request->setUrl(baseAddress() + path);
    request->setRequestType(engine::HttpRequest::Type::POST);
    for (const auto& [key, value] : fields) request->addFormField(key, value);
    request->setTag(tag);
    request->setResponseCallback(std::move(handler));
    sendRequest(request);
}

void KVHttpForm::sendGet(const std::string& url, const std::string& tag, engine::HttpRequest::Callback handler) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    if (!request) return;
    // A reply's address may hold raw UTF-8 or characters such as <>"{}|^; the cache
    // keeps it as written, the request line gets it encoded.
    request->setUrl(engine::HttpRequest::encodeUrl(url));
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setKind(engine::HttpRequest::Kind::PICTURE);
    request->setTag(tag);
    request->setResponseCallback(std::move(handler));
    sendRequest(request);
}

int64_t KVHttpForm::maxPicturePixels() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return int64_t(kMaxPictureWindows) * int64_t(win.width) * int64_t(win.height);
}

void KVHttpForm::decodePicture(std::string body, engine::AsyncImageDecoder::Done done) {
    engine::AsyncImageDecoder::decode(std::move(body), maxPicturePixels(), std::move(done));
}

bool KVHttpForm::isUsable(const engine::HttpResponse* response) {
    // The order guards against a null response, and a 204 is refused whatever succeeded() says.
    return response && response->succeeded() && response->getStatusCode() == 200;
}
