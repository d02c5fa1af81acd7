#include "ads/KVADManager.h"

#include <array>
#include <string_view>
#include <utility>

#include "ads/QuibSDKManager.h"
#include "engine/Director.h"
#include "framework/QuibLocalManager.h"

namespace {

struct Region {
    std::string_view region;
    std::string_view code;
};

// The server's region table: language part and region, with its few exceptions.
constexpr std::array<Region, 109> kRegions{{
    {"CN", "zh-CN"}, {"TW", "zh-TW"}, {"HK", "zh-HK"}, {"MO", "zh-MO"},
    {"DZ", "ar-DZ"}, {"BH", "ar-BH"}, {"EG", "ar-EG"}, {"IQ", "ar-IQ"}, {"JO", "ar-JO"},
    {"KW", "ar-KW"}, {"LB", "ar-LB"}, {"LY", "ar-LY"}, {"MA", "ar-MA"}, {"OM", "ar-OM"},
    {"QA", "ar-QA"}, {"SA", "ar-SA"}, {"TN", "ar-TN"}, {"AE", "ar-AE"}, {"YE", "ar-YE"},
    {"AU", "en-AU"}, {"BZ", "en-BZ"}, {"CB", "en-CB"}, {"IE", "en-IE"}, {"JM", "en-JM"},
    {"NZ", "en-NZ"}, {"PH", "en-PH"}, {"TT", "en-TT"}, {"GB", "en-GB"}, {"US", "en-US"},
    {"ZW", "en-ZW"},
    {"AR", "es-AR"}, {"BO", "es-BO"}, {"CL", "es-CL"}, {"CO", "es-CO"}, {"CR", "es-CR"},
    {"DO", "es-DO"}, {"EC", "es-EC"}, {"SV", "es-SV"}, {"GT", "es-GT"}, {"HN", "es-HN"},
    {"MX", "es-MX"}, {"NI", "es-NI"}, {"PA", "es-PA"}, {"PY", "es-PY"}, {"PE", "es-PE"},
    {"PR", "es-PR"}, {"ES", "es-ES"}, {"UY", "es-UY"}, {"VE", "es-VE"},
    {"AT", "de-AT"}, {"DE", "de-DE"}, {"LI", "de-LI"}, {"FR", "fr-FR"}, {"MC", "fr-MC"},
    {"BN", "ms-BN"}, {"MY", "ms-MY"}, {"BR", "pt-BR"}, {"PT", "pt-PT"},
    {"AL", "sq-AL"}, {"AM", "hy-AM"}, {"BY", "be-BY"}, {"BG", "bg-BG"}, {"BD", "bn-BD"},
    {"HR", "hr-HR"}, {"CZ", "cs-CZ"}, {"DK", "da-DK"}, {"MV", "div-MV"}, {"NL", "nl-NL"},
    {"EE", "et-EE"}, {"FO", "fo-FO"}, {"IR", "fa-IR"}, {"GE", "ka-GE"}, {"GR", "el-GR"},
    {"IL", "he-IL"}, {"HU", "hu-HU"}, {"IS", "is-IS"}, {"ID", "id-ID"}, {"IT", "it-IT"},
    {"JP", "ja-JP"}, {"KR", "ko-KR"}, {"LV", "lv-LV"}, {"LT", "lt-LT"}, {"MK", "mk-MK"},
    {"MN", "mn-MN"}, {"PL", "pl-PL"}, {"RO", "ro-RO"}, {"SK", "sk-SK"}, {"SI", "sl-SI"},
    {"KE", "sw-KE"}, {"SE", "sv-SE"}, {"TH", "th-TH"}, {"TR", "tr-TR"}, {"UA", "uk-UA"},
    {"PK", "ur-PK"}, {"UZ", "uz-UZ"}, {"VN", "vi-VN"},
    {"AF", "fa_AF"},
    {"SG", "SG"}, {"IN", "IN"}, {"ZA", "ZA"}, {"SY", "SY"}, {"BE", "BE"}, {"CA", "CA"},
    {"FI", "FI"}, {"LU", "LU"}, {"CH", "CH"}, {"KZ", "KZ"}, {"NO", "NO"}, {"RU", "RU"},
}};
static_assert(!kRegions.back().region.empty(), "every row of the region table is filled");

}  // namespace

const char* const KVADManager::kAppCode = "V4207315";
const char* const KVADManager::kAppBag = "com.varnelle.salon";

KVADManager* KVADManager::getInstance() {
    static KVADManager* instance = new KVADManager();
    return instance;
}

KVADManager::KVADManager() : appCode(kAppCode), appBag(kAppBag) {}

std::string KVADManager::regionCodeFor(const std::string& region) {
    for (const Region& r : kRegions)
        if (r.region == region) return std::string(r.code);
    return "other";
}

std::string KVADManager::getCountry() {
    // "other" is not empty either, so the first answer holds for the whole run.
    if (country.empty()) country = regionCodeFor(QuibSDKManager::getCountry());
    return country;
}

std::string KVADManager::getMac_Ip() {
    if (!macIp.empty()) return macIp;
    engine::Director* director = engine::Director::getInstance();
    std::string id = std::to_string(director->now());
    for (int i = 0; i < 3; ++i) id += char('0' + director->randomInt(0, 8));
    macIp = std::move(id);
    QuibLocalManager::getInstance()->writeLocal_KVAD();
    return macIp;
}

void KVADManager::setMac_Ip(std::string value) { macIp = std::move(value); }

void KVADManager::resetToDefaults() {
    country.clear();
    macIp.clear();
    appCode = kAppCode;
    appBag = kAppBag;
}
