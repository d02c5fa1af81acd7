#pragma once
// The cross-promotion client: the list of the maker's other apps and the language
// tag ("zh-CN", "en-US", ...) that the promotion views and the privacy text use.
// The tag is not the region code of KVADManager::getCountry. Filling the list and
// the icon downloads come with the promotion views.

#include <string>
#include <utility>
#include <vector>

#include "ads/KVAPP_TYPE.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class KVAppManager {
public:
    static KVAppManager* getInstance();

    // The language tag. Worked out from the device language on first use and kept
    // ("en-US" when the device cannot tell); the scene switch overwrites it after
    // the player picks another game language.
    std::string getCountry();
    void setCountry(std::string tag) { country = std::move(tag); }
    // The tag rule on its own: what getCountry makes of a device language text.
    static std::string languageTagFor(const std::string& language);

    // Empties the list so that it is fetched again; the flags and the tag stay.
    void clearAppList() { appList.clear(); }
    const std::vector<KVAPP_TYPE>& getAppList() const { return appList; }

    // The more-apps report: POST "/v1/api/moreClick" with the region code (not
    // this class's language tag) and the app's code; returns at once.
    void onClickAppHttp();
    // Ignores whatever arrives.
    void onResponseCallback_Click(engine::HttpClient* client, engine::HttpResponse* response);

    bool getLoaded() const { return loaded; }
    bool getDownloading() const { return downloading; }

    // Empty list, tag forgotten (tests start each run fresh).
    void resetToDefaults();

private:
    KVAppManager() = default;

    std::vector<KVAPP_TYPE> appList;
    bool loaded = true;
    bool downloading = false;
    std::string country;
};
