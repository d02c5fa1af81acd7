#pragma once
// The promotion identity that the promotion requests carry, and the reports that
// every house ad sends: the region code, the app's code and package id at the
// server (settings) and the per-install id; the impression, click and setup
// reports; and the own house-ad feed (KVADFeed): one ad at a time with its
// picture, shown in KVADView on request (nothing in the game asks for it).

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ads/KVADFeed.h"
#include "ads/KVAD_TYPE.h"
#include "ads/KVHttpForm.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class KVADManager {
public:
    static KVADManager* getInstance();

    // The region code: the device region looked up once per run in the server's
    // table ("zh-CN", "en-US", "fa_AF", "SG", ...); "other" for a region not in it,
    // also when the platform cannot tell. Fixed after the first call.
    std::string getCountry();

    // The per-install id: the time of day in whole seconds and three random digits
    // 0 to 8, made on first need and stored at once (QuibLocalManager::writeLocal_KVAD).
    // Never logged.
    std::string getMac_Ip();
    // The stored id, from the save's loader. "" (nothing stored) or anything but 1
    // to 20 ASCII digits leaves no id, so the next request makes and stores a new one.
    void setMac_Ip(std::string macIp);

    const std::string& getAppCode() const { return appCode; }
    const std::string& getAppBag() const { return appBag; }

    // country and app_code: the fields that every report starts with.
    std::vector<KVHttpForm::Field> getReportFields();
    // country, app_code and mac_ip: the fields of the feed requests.
    std::vector<KVHttpForm::Field> getFeedFields();

    // Impression: POST "/v1/api/advertSuccess" (country, app_code, mac_ip, advert_id).
    void onShowADHttp(int advert_id);
    // Click: POST "/v1/api/click" (country, app_code, advert_code).
    void onClickADHttp(std::string advert_code);
    // Setup: POST "/v1/api/setup" (country, app_code, advert_bag, mac_ip).
    void onSetUpADHttp(std::string advert_bag);
    // The reply of the three reports changes nothing.
    void onResponseCallback(engine::HttpClient* client, engine::HttpResponse* response);

    // An ad of the own feed from a reply's "data": a "portrait_image" containing
    // ".mp4" (as written, case-sensitive) is a video shown with "shu_mp4_image" as
    // its picture; anything else is the picture itself.
    static KVAD_TYPE makeAdvert(const rapidjson::Value* data);

    // The settings: one capital letter and seven digits; a reverse-domain id.
    static const char* const kAppCode;
    static const char* const kAppBag;

    // The region table on its own: what getCountry makes of a platform answer.
    static std::string regionCodeFor(const std::string& region);
    // Whether a stored id is one this game could have made.
    static bool isValidMacIp(const std::string& macIp);

    // --- the own house-ad feed, by the names its callers know --------------------
    KVADFeed& getFeed() { return feed; }
    void showKVAD() { feed.showKVAD(); }
    // Sends the own feed's request, unless one of its requests is out.
    void onLoadADHttp() { feed.onLoadADHttp(); }
    void onResponseCallback_Load(engine::HttpClient* client, engine::HttpResponse* response) {
        feed.onResponseCallback_Load(client, response);
    }
    // GET of the ad's picture while it has none (nothing without an ad or a URL).
    void onDownADHttp() { feed.onDownADHttp(); }
    void onResponseCallback_Down(engine::HttpClient* client, engine::HttpResponse* response) {
        feed.onResponseCallback_Down(client, response);
    }
    // The ad was tapped: the platform opens its advert_bag, the click report goes out.
    void clickKVAD() { feed.clickKVAD(); }
    void closeKVAD() { feed.closeKVAD(); }
    // The setup report with an empty advert_bag (nothing calls it).
    void setupKVAD();

    const std::vector<KVAD_TYPE>& getAds() const { return feed.getAds(); }
    // The feed's answer is in (it is not Loading).
    bool getLoaded() const { return feed.getLoadIdle(); }
    // Nothing of the feed is out: no load and no picture.
    bool getImageReady() const { return feed.getDownloadIdle(); }

    // Forgets the cached region, the id and the own feed; replies still out for
    // the own feed are ignored (tests start each run fresh).
    void resetToDefaults();

private:
    KVADManager();
    void sendReport(const char* path, const std::vector<KVHttpForm::Field>& fields, const char* tag);

    KVADFeed feed;
    std::string country;
    std::string appCode;
    std::string macIp;
    std::string appBag;
};
