/*
 * Holds the app list and the language tag in one object for the whole run and fetches icons
 * through a single download slot. A list reply rebuilds the records; an icon then passes from
 * onDownAppHttp through the reply and the picture decoder into the records with its id. Both of
 * those waits carry the generation number they began with, and resetToDefaults raises it so that
 * late callbacks do nothing.
 */
#include "ads/KVAppManager.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>

#include "ads/KVADManager.h"
#include "ads/KVHttpForm.h"
#include "ads/KVJsonReader.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "framework/QuibSDKManager.h"

namespace {
// One row of the language table: a device language that starts with the prefix gets the tag. Both
// views point at string literals, which last as long as the program.
struct Tag {
    std::string_view prefix;
    std::string_view tag;
};

// Tried in order, the longer prefixes last, each match overwriting the one before.
constexpr std::array<Tag, 20> kTags{{
    {"zh", "zh-CN"}, {"en", "en-US"}, {"ar", "ar-SA"}, {"fa", "fa-IR"}, {"fr", "fr-FR"},
    {"de", "de-DE"}, {"it", "it-IT"}, {"ja", "ja-JP"}, {"ko", "ko-KR"}, {"ro", "ro-RO"},
    {"es", "es-ES"}, {"th", "th-TH"}, {"tr", "tr-TR"}, {"ur", "ur-PK"}, {"vi", "vi-VN"},
    {"IN", "IN"},    {"RU", "RU"},
    {"pt-BR", "pt-BR"}, {"pt-PT", "pt-PT"},
    {"zh-Hant", "zh-TW"},
}};

// The id a request was tagged with; 0 (no app has it) for anything but a decimal int.
int idFromTag(const std::string& tag) {
    int id = 0;
    const char* end = tag.data() + tag.size();
    auto [rest, error] = std::from_chars(tag.data(), end, id);
    // Both tests are needed: "12x" parses as 12 without an error but stops short of the end, while
    // an empty or overflowing text sets the error.
    return error == std::errc() && rest == end ? id : 0;
}
}  // namespace

KVAppManager* KVAppManager::getInstance() {
    // Never deleted, so the pointer captured by request callbacks stays valid however late they
    // run.
    static KVAppManager* instance = new KVAppManager();
    return instance;
}

std::string KVAppManager::languageTagFor(const std::string& language) {
    std::string tag = "en-US";
    // There is no early exit: "zh-Hant-TW" first matches "zh" and gets "zh-CN", then the last row
    // turns it into "zh-TW". A plain "pt" matches no row and stays "en-US". The comparison is
    // case-sensitive.
    for (const Tag& t : kTags)
        if (std::string_view(language).substr(0, t.prefix.size()) == t.prefix) tag = t.tag;
    return tag;
}

std::string KVAppManager::getCountry() {
    // Empty means not worked out yet, so setting an empty tag makes the next call ask the device
    // again.
    if (country.empty()) country = languageTagFor(QuibSDKManager::getLanguage());
    return country;
}

KVAPP_TYPE KVAppManager::getApp(int id) const {
    for (const KVAPP_TYPE& app : appList)
        if (app.id == id) return app;
    return KVAPP_TYPE();
}

void KVAppManager::clickApp(int id) { QuibSDKManager::onOpenOther(getApp(id).app_url); }

void KVAppManager::onResponseCallback_Load(engine::HttpClient*, engine::HttpResponse* response) {
    loaded = true;
    appList.clear();
    if (!KVHttpForm::isUsable(response)) return;
    KVJsonReader reader(response->getBody());
    const rapidjson::Value* apps = KVJsonReader::member(reader.getData(), "apps");
    if (!apps || !apps->IsArray()) return;
    const std::string& self = KVADManager::getInstance()->getAppBag();
    int position = 0;
    for (const rapidjson::Value& element : apps->GetArray()) {
        // Counted before the app itself is skipped, so ids keep the reply's positions: if the
        // second of three elements is ours, the records get ids 1 and 3.
        if (++position > kMaxApps) break;
        KVAPP_TYPE app;
        app.app_bag = KVJsonReader::getString(&element, "app_bag");
        if (app.app_bag == self) continue;
        app.id = position;
        app.app_name = KVJsonReader::getString(&element, "app_name");
        app.app_url = KVJsonReader::getString(&element, "app_url");
        app.app_image = KVJsonReader::getString(&element, "app_image");
        appList.push_back(std::move(app));
    }
}

void KVAppManager::onDownAppHttp(int id) {
    if (downloading) {
        waiting_.insert(id);
        return;
    }
    // Added even when nothing else waits, so the loop below has at least this id to choose from.
    waiting_.insert(id);
    int next = id;
    uint64_t oldest = UINT64_MAX;
    for (int wanted : waiting_) {
        // One whose icon arrived meanwhile waits for nothing.
        if (wanted != id && getApp(wanted).icon) continue;
        const auto tried = lastTried_.find(wanted);
        // An id never tried counts as 0, below every real number because tries_ is raised before
        // it is stored. If 2 was last tried as number 3 and 5 never, 5 goes first. On a tie the
        // smaller id wins, since the set is sorted and the comparison is strict.
        const uint64_t when = tried == lastTried_.end() ? 0 : tried->second;
        if (when < oldest) {
            oldest = when;
            next = wanted;
        }
    }
    // The ids not chosen are dropped too; they take part again only when someone asks for them
    // again.
    waiting_.clear();
    lastTried_[next] = ++tries_;
    // Set before the request is sent, so that even a callback made during sendGet would leave the
    // flag cleared.
    downloading = true;
    const int generation = generation_;
    KVHttpForm::sendGet(getApp(next).app_image, std::to_string(next),
                        [this, generation](engine::HttpClient* client, engine::HttpResponse* response) {
                            // A reply from before a reset is dropped whole; otherwise it would
                            // clear the flag of a newer download.
                            if (generation == generation_) onResponseCallback_Down(client, response);
                        });
}

void KVAppManager::onResponseCallback_Down(engine::HttpClient*, engine::HttpResponse* response) {
    // Cleared before any check, so a failed reply frees the slot as well.
    downloading = false;
    if (!KVHttpForm::isUsable(response) || !response->getRequest()) return;
    const int id = idFromTag(response->getRequest()->getTag());
    // A body that does not decode gives an empty picture: the slot then hides its icon.
    const int generation = generation_;
    KVHttpForm::decodePicture(response->getBody(), [this, generation, id](engine::RefPtr<engine::Image> icon) {
        if (generation != generation_) return;
        // Searched by id when the picture is ready, because the list may have been emptied since
        // the request; then the icon is simply let go.
        for (KVAPP_TYPE& app : appList)
            if (app.id == id) app.icon = icon;
    });
}

void KVAppManager::onClickAppHttp() {
    KVHttpForm::sendPost("/v1/api/moreClick", KVADManager::getInstance()->getReportFields(), "http_ClickApp",
                         [this](engine::HttpClient* client, engine::HttpResponse* response) {
                             onResponseCallback_Click(client, response);
                         });
}

void KVAppManager::onResponseCallback_Click(engine::HttpClient*, engine::HttpResponse*) {}

void KVAppManager::resetToDefaults() {
    ++generation_;
    appList.clear();
    // The same value as at construction. KVAppView::decodeApp asks for a list only while this is
    // true.
    loaded = true;
    downloading = false;
    country.clear();
    waiting_.clear();
    lastTried_.clear();
    tries_ = 0;
}
