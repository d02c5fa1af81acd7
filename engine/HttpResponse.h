#pragma once
// The outcome of one request, handed to the request's handler on the main thread.
// succeeded() is true only for a complete transfer with a 2xx status; a non-2xx
// reply keeps its status and body, a failed transfer has status 0 (or the status
// seen before the failure) and an empty body.

#include <string>

#include "engine/HttpRequest.h"
#include "engine/Ref.h"

namespace engine {

class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request);
    bool init(HttpRequest* request);

    HttpRequest* getRequest() const { return request_.get(); }
    bool succeeded() const { return succeeded_; }
    void setSucceeded(bool ok) { succeeded_ = ok; }
    long getStatusCode() const { return status_; }
    void setStatusCode(long status) { status_ = status; }
    const std::string& getBody() const { return body_; }
    std::string& body() { return body_; }
    void setBody(std::string body) { body_ = std::move(body); }
    // For the developer only: why the transfer failed, "" when it did not.
    const std::string& getError() const { return error_; }
    void setError(std::string error) { error_ = std::move(error); }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace engine
