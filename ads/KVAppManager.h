#pragma once
// The cross-promotion client: the list of the maker's other apps with their icons
// and store links, the more-apps report, and the language tag ("zh-CN", "en-US",
// ...) that the promotion views and the privacy text use. The tag is not the
// region code of KVADManager::getCountry.
//
// The list is filled only by an apps reply; the game sends no request for one
// (onLoadAppHttp does nothing), so in a normal run it stays empty and the views
// that show apps keep waiting. Icons come one download at a time.

#include <cstdint>
#include <map>
#include <set>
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
    // Icons live on while a slot or a copied record still holds them.
    void clearAppList() { appList.clear(); }
    const std::vector<KVAPP_TYPE>& getAppList() const { return appList; }
    // A copy of the first record with that id (sharing its icon); an empty record
    // (id 0, no icon) when none has it.
    KVAPP_TYPE getApp(int id) const;
    // The platform opens the app's store link; an unknown id hands it "", which
    // the platform refuses.
    void clickApp(int id);

    // The game asks the server for no app list: nothing happens.
    void onLoadAppHttp() {}
    // The apps reply: the list is emptied and `loaded` set whatever arrives; from a
    // usable reply every element of "data"/"apps" becomes a record (id: its 1-based
    // position) except the app itself (its "app_bag" is ours). At most kMaxApps
    // positions are read.
    void onResponseCallback_Load(engine::HttpClient* client, engine::HttpResponse* response);
    // GET of an app's icon, tagged with its id, unless an icon download is out (the
    // caller asks again later). Of the icons asked for since the last download began,
    // the one tried least recently goes first, so that an icon that keeps failing
    // cannot hold up the others.
    void onDownAppHttp(int id);
    // The icon reply: no download out any more; from a usable reply the picture
    // goes to every record of the tag's id (an undecodable one as an empty picture).
    void onResponseCallback_Down(engine::HttpClient* client, engine::HttpResponse* response);

    // The more-apps report: POST "/v1/api/moreClick" with the region code (not
    // this class's language tag) and the app's code; returns at once.
    void onClickAppHttp();
    // Ignores whatever arrives.
    void onResponseCallback_Click(engine::HttpClient* client, engine::HttpResponse* response);

    bool getLoaded() const { return loaded; }
    bool getDownloading() const { return downloading; }

    // Empty list, idle, tag forgotten; replies still out are ignored (tests start
    // each run fresh).
    void resetToDefaults();

    // A reply longer than this is not a list of a maker's apps; the rest is ignored
    // so that no view builds thousands of rows.
    static constexpr int kMaxApps = 100;

private:
    KVAppManager() = default;

    std::vector<KVAPP_TYPE> appList;
    bool loaded = true;
    bool downloading = false;
    std::string country;
    int generation_ = 0;
    // Icons asked for while a download was out, and when each id was last tried.
    std::set<int> waiting_;
    std::map<int, uint64_t> lastTried_;
    uint64_t tries_ = 0;
};
