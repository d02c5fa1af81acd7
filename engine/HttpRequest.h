#pragma once
// One HTTP request: method, URL, body, a tag for the sender's bookkeeping and the
// handler that receives the reply. The client retains the request until the reply
// has been delivered, so a sender may drop its own reference right after send().

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    // Chooses the limits: JSON replies are small, pictures get a larger cap and more time.
    enum class Kind { JSON, PICTURE };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    // Autoreleased, GET, JSON, no URL.
    static HttpRequest* create();
    bool init() { return true; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setKind(Kind kind) { kind_ = kind; }
    Kind getKind() const { return kind_; }
    // Kept with the request, never sent.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

    // Form fields of a POST, sent percent-encoded as key=value pairs joined by '&',
    // in the order they were added.
    void addFormField(std::string key, std::string value);
    const std::vector<std::pair<std::string, std::string>>& getFormFields() const { return fields_; }
    void clearFormFields() { fields_.clear(); }
    // A body sent exactly as it stands; used only while no form field is set.
    void setRequestData(std::string data) { data_ = std::move(data); }
    const std::string& getRequestData() const { return data_; }
    // What goes on the wire for a POST.
    std::string getBody() const;

    // Everything but the unreserved characters (letters, digits, "-._~") as %XX.
    static std::string percentEncode(std::string_view text);
    // A URL as a server wrote it, made fit for the request line: every byte outside
    // the characters a URL allows (letters, digits, "-._~", ":/?#[]@!$&'()*+,;=")
    // becomes %XX, a "%" only when it does not already start a %XX. Control bytes
    // and 0x7F stay as they are, so whyNotFetchable still refuses the URL.
    static std::string encodeUrl(std::string_view url);

    // Why a URL is not fetched, "" when it may be: only http and https (any case),
    // at most kMaxUrlLength bytes, no control characters, spaces or bytes of 0x7F.
    static std::string whyNotFetchable(std::string_view url);
    static constexpr size_t kMaxUrlLength = 8192;

private:
    Type type_ = Type::GET;
    Kind kind_ = Kind::JSON;
    std::string url_;
    std::string tag_;
    Callback callback_;
    std::vector<std::pair<std::string, std::string>> fields_;
    std::string data_;
};

}  // namespace engine
