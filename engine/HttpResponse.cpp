/*
 * Pairs a reply with the request it answers; init() fails for a null request.
 */
#include "engine/HttpResponse.h"

namespace engine {

HttpResponse* HttpResponse::create(HttpRequest* request) { return createObject<HttpResponse>(request); }

bool HttpResponse::init(HttpRequest* request) {
    request_.reset(request);
    return request != nullptr;
}

}  // namespace engine
