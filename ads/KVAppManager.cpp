#include "ads/KVAppManager.h"

#include <array>
#include <string_view>
#include <utility>

#include "ads/KVADManager.h"
#include "ads/KVHttpForm.h"
#include "ads/QuibSDKManager.h"

namespace {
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
}  // namespace

KVAppManager* KVAppManager::getInstance() {
    static KVAppManager* instance = new KVAppManager();
    return instance;
}

std::string KVAppManager::languageTagFor(const std::string& language) {
    std::string tag = "en-US";
    for (const Tag& t : kTags)
        if (std::string_view(language).substr(0, t.prefix.size()) == t.prefix) tag = t.tag;
    return tag;
}

std::string KVAppManager::getCountry() {
    if (country.empty()) country = languageTagFor(QuibSDKManager::getLanguage());
    return country;
}

void KVAppManager::onClickAppHttp() {
    KVHttpForm::sendPost("/v1/api/moreClick", KVADManager::getInstance()->getReportFields(), "http_ClickApp", [this](engine::HttpClient* client, engine::HttpResponse* response) {
                             onResponseCallback_Click(client, response);
                         });
}

void KVAppManager::onResponseCallback_Click(engine::HttpClient*, engine::HttpResponse*) {}

void KVAppManager::resetToDefaults() {
    appList.clear();
    loaded = true;
    downloading = false;
    country.clear();
}
