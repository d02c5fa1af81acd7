#include "ads/KVHttpForm.h"

#include <utility>

#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"

namespace {
std::string& baseAddress() {
    static std::string address = KVHttpForm::kDefaultBaseAddress;
    return address;
}

void sendRequest(engine::HttpRequest* request) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    if (client) client->send(request);
}
}  // namespace

// The maker's promotion server is a setting of the build (cmake -DVARNELLE_PROMO_SERVER=
// "http://host"). Without one the requests go out with no address: the HTTP client
// refuses them locally and every client sees a failed reply, as when offline.
#ifndef VARNELLE_PROMO_SERVER
#define VARNELLE_PROMO_SERVER ""
#endif
const char* const KVHttpForm::kDefaultBaseAddress = VARNELLE_PROMO_SERVER;

const std::string& KVHttpForm::getBaseAddress() { return baseAddress(); }

void KVHttpForm::setBaseAddress(std::string address) { baseAddress() = std::move(address); }

void KVHttpForm::sendPost(const std::string& path, const std::string& body, const std::string& tag,
                          engine::HttpRequest::Callback handler) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    if (!request) return;
    request->setUrl(baseAddress() + path);
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setRequestData(body);
    request->setTag(tag);
    request->setResponseCallback(std::move(handler));
    sendRequest(request);
}

void KVHttpForm::sendGet(const std::string& url, const std::string& tag, engine::HttpRequest::Callback handler) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    if (!request) return;
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setKind(engine::HttpRequest::Kind::PICTURE);
    request->setTag(tag);
    request->setResponseCallback(std::move(handler));
    sendRequest(request);
}

bool KVHttpForm::isUsable(const engine::HttpResponse* response) {
    return response && response->succeeded() && response->getStatusCode() == 200;
}
