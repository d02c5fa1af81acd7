#include "ads/KVADManager.h"

#include <array>
#include <chrono>
#include <exception>
#include <random>
#include <string_view>
#include <utility>

#include "ads/KVJsonReader.h"
#include "engine/Director.h"
#include "engine/HttpResponse.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibSDKManager.h"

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
// An array size larger than the number of rows still compiles and leaves empty rows at the end,
// and an empty region would then match one and get an empty code instead of "other". Checking the
// last row is enough, as missing rows can only be there.
static_assert(!kRegions.back().region.empty(), "every row of the region table is filled");

}  // namespace

const char* const KVADManager::kAppCode = "V4207315";
const char* const KVADManager::kAppBag = "com.varnelle.salon";

KVADManager* KVADManager::getInstance() {
    // The instance is never deleted, so the raw this captured by the request callbacks stays valid
    // however late a reply comes.
    static KVADManager* instance = new KVADManager();
    return instance;
}

KVADManager::KVADManager() : appCode(kAppCode), appBag(kAppBag) {}

// The match is exact and case-sensitive: "SG" gives "SG" and "AF" gives "fa_AF", while "cn" or an
// empty string runs through the table and gives "other".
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

namespace {
// Three digits 0 to 8 from the system's entropy, so that two installs made in the
// same second do not share an id.
std::string threeRandomDigits() {
    std::string digits;
    std::uniform_int_distribution<int> digit(0, 8);
    try {
        std::random_device device;
        for (int i = 0; i < 3; ++i) digits += char('0' + digit(device));
    } catch (const std::exception&) {
        // No entropy source: the finest clock there is still differs between installs.
        std::minstd_rand fallback(
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        // The device may have thrown after one or two digits were added; without this the result
        // would have four or five digits instead of three.
        digits.clear();
        for (int i = 0; i < 3; ++i) digits += char('0' + digit(fallback));
    }
    return digits;
}
}  // namespace

std::string KVADManager::getMac_Ip() {
    if (!macIp.empty()) return macIp;
    int64_t seconds = engine::Director::getInstance()->now();
    // A minus sign would make the stored id fail isValidMacIp when it is loaded again, so a clock
    // below zero counts as 0.
    if (seconds < 0) seconds = 0;
    // The digits are appended as text, not added: with now() at 1234 and the digits 407 the id is
    // "1234407".
    macIp = std::to_string(seconds) + threeRandomDigits();
    QuibLocalManager::getInstance()->writeLocal_KVAD();
    return macIp;
}

bool KVADManager::isValidMacIp(const std::string& value) {
    if (value.empty() || value.size() > 20) return false;
    for (char c : value)
        if (c < '0' || c > '9') return false;
    return true;
}

// A rejected value also drops an id already held; getMac_Ip then makes a new one.
void KVADManager::setMac_Ip(std::string value) {
    if (isValidMacIp(value))
        macIp = std::move(value);
    else
        macIp.clear();
}

std::vector<KVHttpForm::Field> KVADManager::getReportFields() { return {{"country", getCountry()}, {"app_code", appCode}}; }

std::vector<KVHttpForm::Field> KVADManager::getFeedFields() {
    std::vector<KVHttpForm::Field> fields = getReportFields();
    fields.emplace_back("mac_ip", getMac_Ip());
    return fields;
}

void KVADManager::onShowADHttp(int advert_id) {
    std::vector<KVHttpForm::Field> fields = getFeedFields();
    fields.emplace_back("advert_id", std::to_string(advert_id));
    sendReport("/v1/api/advertSuccess", fields, "http_showAD");
}

void KVADManager::onClickADHttp(std::string advert_code) {
    std::vector<KVHttpForm::Field> fields = getReportFields();
    fields.emplace_back("advert_code", std::move(advert_code));
    sendReport("/v1/api/click", fields, "http_clickAD");
}

void KVADManager::onSetUpADHttp(std::string advert_bag) {
    std::vector<KVHttpForm::Field> fields = getReportFields();
    fields.emplace_back("advert_bag", std::move(advert_bag));
    fields.emplace_back("mac_ip", getMac_Ip());
    sendReport("/v1/api/setup", fields, "http_setupAD");
}

void KVADManager::sendReport(const char* path, const std::vector<KVHttpForm::Field>& fields, const char* tag) {
    KVHttpForm::sendPost(path, fields, tag,
                         [this](engine::HttpClient* c, engine::HttpResponse* r) { onResponseCallback(c, r); });
}

void KVADManager::onResponseCallback(engine::HttpClient*, engine::HttpResponse*) {}

KVAD_TYPE KVADManager::makeAdvert(const rapidjson::Value* data) {
    KVAD_TYPE ad;
    KVJsonReader::readAdvertFields(data, ad);
    std::string portrait = KVJsonReader::getString(data, "portrait_image");
    // The search matches anywhere in the string, so "a.mp4?x=1" counts as a video too. The still
    // picture, which is what the feed downloads, then comes from its own field.
    if (portrait.find(".mp4") != std::string::npos) {
        ad.video = std::move(portrait);
        ad.image = KVJsonReader::getString(data, "shu_mp4_image");
    } else {
        ad.image = std::move(portrait);
    }
    return ad;
}

void KVADManager::setupKVAD() { onSetUpADHttp(""); }

void KVADManager::resetToDefaults() {
    feed.resetToDefaults();
    country.clear();
    macIp.clear();
    appCode = kAppCode;
    appBag = kAppBag;
}
