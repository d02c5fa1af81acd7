// The app list client: the language tag of the promotion client, the apps reply,
// the icon downloads one at a time, and opening an app's store link.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HttpRequest.h"
#include "platform/DesktopPlatform.h"
#include "tests/ads/CrossPromoFixture.h"

using namespace adstest;

namespace {

// Covers KVAppManager: how it derives a language tag and holds on to it, how it turns a reply into
// a list of apps, how it fetches their icons, and what it hands the platform on a tap. The manager
// is one shared instance, so what a test sets or loads in it lasts for that test's later calls.
// Icon downloads and reports finish later than the call that starts them, so settle() has to run
// before their results are read.
struct TagCase {
    const char* language;
    const char* tag;
};

// Each case needs a manager that has not yet read a language, since the first tag sticks.
class LanguageTag : public AdsTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(LanguageTag, ComesFromTheDeviceLanguagesPrefix) {
    platform->setAnswer("getLanguage", GetParam().language);
    EXPECT_EQ(KVAppManager::getInstance()->getCountry(), GetParam().tag);
}

// "zh-Hant-TW" matches on its first seven characters and gives zh-TW, while "zh-TW" matches just
// "zh" and gives zh-CN. There is no rule for "pt" alone, so "pt-AO" falls to the default.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, LanguageTag,
    ::testing::Values(
        // Every two-letter rule, bare and with a region after it.
        TagCase{"zh", "zh-CN"}, TagCase{"en-GB", "en-US"}, TagCase{"ar", "ar-SA"}, TagCase{"fa-IR", "fa-IR"},
        TagCase{"fr-CA", "fr-FR"}, TagCase{"de", "de-DE"}, TagCase{"it-CH", "it-IT"}, TagCase{"ja", "ja-JP"},
        TagCase{"ko-KR", "ko-KR"}, TagCase{"ro", "ro-RO"}, TagCase{"es-MX", "es-ES"}, TagCase{"th", "th-TH"},
        TagCase{"tr-TR", "tr-TR"}, TagCase{"ur", "ur-PK"}, TagCase{"vi-VN", "vi-VN"}, TagCase{"IN", "IN"},
        TagCase{"RU-x", "RU"},
        // The five- and seven-character rules win over the two-character ones.
        TagCase{"pt-BR", "pt-BR"}, TagCase{"pt-BR-x", "pt-BR"}, TagCase{"pt-PT", "pt-PT"}, TagCase{"pt", "en-US"},
        TagCase{"pt-AO", "en-US"}, TagCase{"zh-Hant", "zh-TW"}, TagCase{"zh-Hant-TW", "zh-TW"},
        TagCase{"zh-Hans-CN", "zh-CN"}, TagCase{"zh-TW", "zh-CN"}, TagCase{"zh-Han", "zh-CN"},
        // Case counts; too short or unknown is the default.
        TagCase{"ru", "en-US"}, TagCase{"ZH", "en-US"}, TagCase{"z", "en-US"}, TagCase{"", "en-US"},
        TagCase{"nl-NL", "en-US"}));

class TagForTheRun : public AdsTest {};

TEST_F(TagForTheRun, TheFirstTagHoldsUntilThePlayerPicksALanguage) {
    KVAppManager* apps = KVAppManager::getInstance();
    platform->setAnswer("getLanguage", "de-AT");
    EXPECT_EQ(apps->getCountry(), "de-DE");
    platform->setAnswer("getLanguage", "ja-JP");
    EXPECT_EQ(apps->getCountry(), "de-DE");
    EXPECT_EQ(platform->countCalls("getLanguage"), 1u);
    // The scene switch writes the tag of the chosen game language.
    apps->setCountry("en-US");
    EXPECT_EQ(apps->getCountry(), "en-US");

    // A platform that cannot tell gives the default, asked once.
    apps->resetToDefaults();
    // Needs the reset above: with a tag still stored, the platform would not be asked at all.
    platform->setMissing("getLanguage");
    EXPECT_EQ(apps->getCountry(), "en-US");
}

class AppList : public CrossPromoTest {
protected:
    KVAppManager* apps() { return KVAppManager::getInstance(); }
};

// An id is the 1-based position in the reply. The app's own entry is left out but still uses up
// position 2, so the list holds ids 1 and 3.
TEST_F(AppList, TheReplyListsTheOtherAppsByTheirPositions) {
    loadApps(R"({"data":{"apps":[
        {"app_name":"Bubbles","app_bag":"com.maker.bubbles","app_url":"https://store.example/b","app_image":"http://x/b.png"},
        {"app_name":"Us","app_bag":")" + std::string(KVADManager::kAppBag) + R"("},
        {"app_name":7,"app_bag":"com.maker.cats"}]}})");
    EXPECT_TRUE(apps()->getLoaded());
    EXPECT_EQ(listIds(), (std::vector<int>{1, 3}));
    const KVAPP_TYPE first = apps()->getApp(1);
    EXPECT_EQ(first.app_name, "Bubbles");
    EXPECT_EQ(first.app_url, "https://store.example/b");
    EXPECT_EQ(first.app_image, "http://x/b.png");
    EXPECT_EQ(first.app_bag, "com.maker.bubbles");
    // Members that are missing or not strings read as "".
    const KVAPP_TYPE third = apps()->getApp(3);
    EXPECT_EQ(third.app_bag, "com.maker.cats");
    EXPECT_EQ(third.app_name, "");
    EXPECT_EQ(third.app_url, "");
    // The app itself and unknown ids give the empty record.
    const KVAPP_TYPE none = apps()->getApp(2);
    // Real ids start at 1, so id 0 marks a record that was not found.
    EXPECT_EQ(none.id, 0);
    EXPECT_TRUE(none.app_name.empty() && none.app_url.empty() && none.app_image.empty() && none.app_bag.empty());
    EXPECT_FALSE(none.icon);
}

TEST_F(AppList, EveryReplyEmptiesTheListFirstAndABadOneLeavesItEmpty) {
    const std::string good = appsReply(someApps(2));
    struct Case {
        const char* why;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"status 500", good, 500},
        {"status 201", good, 201},
        {"not JSON", "<html>", 200},
        {"no data", R"({"apps":[{"app_bag":"a"}]})", 200},
        {"no apps", R"({"data":{}})", 200},
        {"apps not an array", R"({"data":{"apps":{"app_bag":"a"}}})", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The list is filled before each bad reply, so finding it empty afterwards shows that the
        // reply cleared it. Loaded is true even then, so it says that a reply came, not that it
        // was usable.
        loadApps(good);
        ASSERT_EQ(apps()->getAppList().size(), 2u);
        loadApps(c.body, c.status);
        EXPECT_TRUE(apps()->getAppList().empty());
        EXPECT_TRUE(apps()->getLoaded());
    }
}

// Ids count from 1 and the generated names from 0, so the last entry kept has id 100 and the name
// b99.
TEST_F(AppList, AHugeReplyKeepsTheFirstHundredPositions) {
    std::string body = R"({"data":{"apps":[)";
    for (int i = 0; i < 5000; ++i) body += std::string(i ? "," : "") + R"({"app_bag":"b)" + std::to_string(i) + "\"}";
    loadApps(body + "]}}");
    ASSERT_EQ(apps()->getAppList().size(), size_t(KVAppManager::kMaxApps));
    EXPECT_EQ(apps()->getAppList().back().id, KVAppManager::kMaxApps);
    EXPECT_EQ(apps()->getAppList().back().app_bag, "b99");
}

TEST_F(AppList, IconsComeOneAtATimeAndAFailedOneIsAskedForAgain) {
    loadApps(someApps(3));
    server.route("/icon/2.png", Route::text("gone", 404, "text/plain"));
    apps()->onDownAppHttp(1);
    apps()->onDownAppHttp(2);  // one download at a time: dropped, the caller asks again
    EXPECT_TRUE(apps()->getDownloading());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(apps()->getDownloading());
    // The dropped request for icon 2 was not queued, so the server saw just the one path.
    EXPECT_EQ(receivedGets(), (std::vector<std::string>{"/icon/1.png"}));
    ASSERT_TRUE(apps()->getApp(1).icon);
    EXPECT_EQ(apps()->getApp(1).icon->getWidth(), 41);
    EXPECT_FALSE(apps()->getApp(2).icon);

    apps()->onDownAppHttp(2);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(apps()->getApp(2).icon);
    // The flag has to clear after a failure too, or the retry below would be dropped as a second
    // download.
    EXPECT_FALSE(apps()->getDownloading());
    server.route("/icon/2.png", pngRoute(42, 42, {255, 224, 122, 255}));
    apps()->onDownAppHttp(2);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(apps()->getApp(2).icon);
    EXPECT_EQ(apps()->getApp(2).icon->getWidth(), 42);
    EXPECT_EQ(receivedGets(), (std::vector<std::string>{"/icon/1.png", "/icon/2.png", "/icon/2.png"}));
}

TEST_F(AppList, AnUndecodableIconIsKeptEmptyAndAClearedListDropsTheLateOne) {
    loadApps(someApps(2));
    server.route("/icon/1.png", Route::text("not a picture", 200, "image/png"));
    apps()->onDownAppHttp(1);
    ASSERT_TRUE(settle());
    // The icon pointer is set though the picture is empty, unlike after a 404, where it stays
    // null. That tells a fetched but undecodable icon from one still to be fetched.
    ASSERT_TRUE(apps()->getApp(1).icon);
    EXPECT_TRUE(apps()->getApp(1).icon->empty());

    // A copy shares the icon, and keeps it after the list is gone.
    server.route("/icon/2.png", pngRoute(30, 30, {143, 208, 255, 255}));
    apps()->onDownAppHttp(2);
    ASSERT_TRUE(settle());
    const KVAPP_TYPE copy = apps()->getApp(2);
    // Index 1 holds id 2. Both records point at one icon, and the copy's share keeps it alive
    // through clearAppList().
    EXPECT_EQ(copy.icon.get(), apps()->getAppList()[1].icon.get());
    apps()->clearAppList();
    EXPECT_EQ(copy.icon->getWidth(), 30);

    // The list cleared while an icon is on its way: the icon goes nowhere.
    loadApps(someApps(1));
    Route slow = pngRoute(20, 20, {143, 208, 255, 255});
    // The delay makes sure the list is already empty when the icon arrives. Downloading must still
    // end, or later requests would be dropped.
    slow.delayMs = 200;
    server.route("/icon/1.png", slow);
    apps()->onDownAppHttp(1);
    apps()->clearAppList();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(apps()->getDownloading());
    EXPECT_TRUE(apps()->getAppList().empty());
}

TEST_F(AppList, ATapOpensTheStoreLinkAndAnUnknownIdHandsOverNothing) {
    loadApps(someApps(2));
    apps()->clickApp(2);
    // Id 9 is not in the list, so the empty record's url is passed on as it is and the platform
    // decides.
    apps()->clickApp(9);
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://store.example/com.maker.app2", ""}));
    // The platform refuses the empty target.
    EXPECT_EQ(platform::DesktopPlatform::classifyLinkTarget(""), platform::DesktopPlatform::LinkTarget::Refused);
}

TEST_F(AppList, TheMoreAppsReportCarriesTheRegionCodeNotTheLanguageTag) {
    // Region and language disagree on purpose: BR gives pt-BR, while the tag would be zh-CN, so a
    // mix-up would show in the body.
    platform->setAnswer("getCountry", "BR");
    platform->setAnswer("getLanguage", "zh-CN");
    apps()->onClickAppHttp();
    ASSERT_TRUE(settle());
    const auto sent = receivedOn("/v1/api/moreClick");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(decodeForm(sent[0].body), (std::vector<std::pair<std::string, std::string>>{
                                             {"country", "pt-BR"}, {"app_code", KVADManager::kAppCode}}));
}

}  // namespace
