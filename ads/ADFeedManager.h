#pragma once
// What the three house-ad feeds share: at most one ad, loaded with one POST to the
// promotion server, and two flags that keep a feed from loading again while a load
// or one of its picture downloads is still out.
//
//   Empty (both idle, no ad) -> onLoadADHttp -> Loading (neither idle, ad dropped)
//   Loading -> a usable reply with "data" -> an ad (both idle again)
//   Loading -> anything else -> Empty
//
// The picture downloads and the filling of popups come with the house-ad popups;
// until then an ad's pictures stay missing and downloadIdle stays true.

#include <string>

#include <rapidjson/document.h>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class ADFeedManager {
public:
    // Sends the feed request unless a load or a picture download is running.
    void onLoadADHttp();
    // The feed's reply: idle again; an ad only from a usable reply with "data".
    void onResponseCallback_Load(engine::HttpClient* client, engine::HttpResponse* response);

    bool getLoadIdle() const { return loadIdle; }
    bool getDownloadIdle() const { return downloadIdle; }
    virtual bool hasAdvert() const = 0;

    // Empty and idle; a reply still out for an earlier load is ignored.
    void resetToDefaults();

    static constexpr const char* kLoadTag = "http_loadAD";

protected:
    ADFeedManager() = default;
    virtual ~ADFeedManager() = default;

    // "/v1/api/advert" or "/v1/api/advertNew".
    virtual const char* getPath() const = 0;
    // Appended to the identity fields of the body ("" or "&type=3").
    virtual const char* getBodySuffix() const { return ""; }
    virtual void dropAdvert() = 0;
    // Builds the one ad from the reply's "data".
    virtual void readAdvert(const rapidjson::Value* data) = 0;

    bool loadIdle = true;
    bool downloadIdle = true;

private:
    int generation_ = 0;
};
