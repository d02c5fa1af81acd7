/*
 * Tests what the promotion services send and how they take the replies, from the values in a
 * request form to the ad a feed keeps. Most tests run on a fixture with a fake HTTP client, a
 * fixed clock and a fixed server address, so ids, URLs and bodies can be compared as literal text;
 * pure functions are called directly. The managers are singletons that hold their state between
 * calls, and resetToDefaults stands in for a new process. A test sets the reply rules, starts a
 * load and then steps frames before it looks at the outcome. The JSON tests hand text straight to
 * the reader, and the last test ties a popup, its feed and the picture downloads together.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/ADChaYeView.h"
#include "ads/KVCheckManager.h"
#include "ads/KVJsonReader.h"
#include "framework/QuibLocalManager.h"
#include "support/TestTextures.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/PngBytes.h"

using adstest::AdsTest;
using engine::FakeHttpClient;
using engine::HttpRequest;

namespace {

// Ten decimal digits long, which is why the tests cut an id after its tenth character: 10 digits
// of time and 3 drawn ones make the expected 13.
constexpr int64_t kSomeTime = 1700000000;  // 2023-11-14

// Gives each test a known second and a known server, plus short ways to the identity, the stored
// id and the expected form body.
class PromotionRequestTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Comes after the base SetUp so that nothing done there can replace this clock or the
        // address below.
        engine::Director::getInstance()->setClock([] { return kSomeTime; });
        KVHttpForm::setBaseAddress(kServer);
    }
    // Has no trailing slash, because the expected URLs are this text followed directly by a path
    // such as /v1/api/checkCode.
    static constexpr const char* kServer = "http://promo.test";
    KVADManager* identity() { return KVADManager::getInstance(); }
    // Reads the preference store and not the manager, so a test can tell an id that is merely in
    // memory from one that was saved.
    std::string stored() { return engine::UserDefault::getInstance()->getStringForKey("kvad_mac_ip"); }
    // The body every feed request starts with, in wire order. The id goes in as it is, since
    // digits need no percent-encoding; the region is the one the fixture's platform leads to.
    static std::string feedBody(const std::string& macIp) {
        return "country=en-US&app_code=" + std::string(KVADManager::kAppCode) + "&mac_ip=" + macIp;
    }
};

// --- the per-install id --------------------------------------------------------------------------

TEST_F(PromotionRequestTest, TheIdIsTheTimeAndThreeDigitsMadeOnceAndStoredAtOnce) {
    // Nothing is saved before the first question: the id is made by the getter and not at
    // start-up.
    EXPECT_EQ(stored(), "");
    std::string id = identity()->getMac_Ip();
    ASSERT_EQ(id.size(), 13u);
    EXPECT_EQ(id.substr(0, 10), "1700000000");
    for (char c : id.substr(10)) EXPECT_TRUE(c >= '0' && c <= '8') << id;
    EXPECT_EQ(stored(), id);

    // Asked again it is the same and is not written again.
    engine::UserDefault::getInstance()->setStringForKey("kvad_mac_ip", "overwritten");
    // The store and the clock are both changed, so either mistake would show: reading the store
    // again would give "overwritten", and making a new id would give one beginning with
    // 1700001000.
    engine::Director::getInstance()->setClock([] { return kSomeTime + 1000; });
    EXPECT_EQ(identity()->getMac_Ip(), id);
    EXPECT_EQ(stored(), "overwritten");
}

TEST_F(PromotionRequestTest, TheStoredIdComesBackAfterARestart) {
    std::string id = identity()->getMac_Ip();
    identity()->resetToDefaults();  // a new run: nothing in memory
    engine::UserDefault::setDataFolder(data.path());
    // A day later a newly made id would begin with 1700086400, so an equal id can only have come
    // from the store.
    engine::Director::getInstance()->setClock([] { return kSomeTime + 86400; });
    // Has to run before the getter. With nothing in memory getMac_Ip makes a new id and does not
    // look into the store by itself.
    QuibLocalManager::getInstance()->readLocal_KVAD();
    EXPECT_EQ(identity()->getMac_Ip(), id);
}

TEST_F(PromotionRequestTest, TheRandomDigitsAreZeroToEightAndNeverNine) {
    int seen[10] = {};
    for (int i = 0; i < 300; ++i) {
        // An empty id in memory counts as not made yet, so each round draws again although the
        // store still holds the id of the round before.
        identity()->setMac_Ip("");
        std::string id = identity()->getMac_Ip();
        ASSERT_EQ(id.size(), 13u);
        // The array has ten slots although nine digits are expected, so a 9 is counted and
        // reported instead of being written past the end.
        for (char c : id.substr(10)) ++seen[c - '0'];
    }
    EXPECT_EQ(seen[9], 0);
    // 300 ids give 900 digits, about 100 for each of the nine values if they are equally likely,
    // so a value missing by chance is practically ruled out.
    for (int d = 0; d <= 8; ++d) EXPECT_GT(seen[d], 0) << d;
}

TEST_F(PromotionRequestTest, TwoInstallsInTheSameSecondDrawTheirOwnDigits) {
    // Each a fresh process: the game's own generator starts from the same seed
    // every time, so it must not be where the digits come from.
    std::set<std::string> ids;
    for (int install = 0; install < 20; ++install) {
        // The clock stands still and the game's generator is put back to one seed, so ids that
        // differ must get their last three digits from another source.
        engine::Director::getInstance()->seedRandom(1);
        identity()->resetToDefaults();
        ids.insert(identity()->getMac_Ip());
    }
    // Asks for more than one id and not for twenty: three digits of nine values allow 729 endings,
    // and two of twenty draws may well agree.
    EXPECT_GT(ids.size(), 1u);
}

// A stored id is kept when it is one to twenty ASCII digits and nothing else. It need not have the
// 13 characters of an id made here: "1" and twenty sevens are kept, twenty-one sevens are not.
TEST_F(PromotionRequestTest, AStoredIdThatThisGameCouldNotHaveMadeIsReplaced) {
    struct Case {
        std::string stored;
        bool kept;
    };
    // The last row needs its explicit length of 5, or the text would end at the zero byte and
    // become the acceptable "17". Its literal is in two pieces because \0 followed directly by 00
    // would be read as a single octal escape.
    const Case cases[] = {
        {"1700000000123", true},         {"1", true},
        {std::string(20, '7'), true},    {std::string(21, '7'), false},
        {"", false},                     {"abc", false},
        {"12a4", false},                 {"-1700000000", false},
        {" 1700000000123", false},       {"1700000000123\n", false},
        {"\xEF\xBC\x91\xEF\xBC\x92", false},  // full-width digits
        {std::string("17\0" "00", 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Memory is emptied for each case, otherwise the id of the case before would be returned
        // and the stored text would not matter.
        identity()->resetToDefaults();
        engine::UserDefault::getInstance()->setStringForKey("kvad_mac_ip", c.stored);
        QuibLocalManager::getInstance()->readLocal_KVAD();
        const std::string id = identity()->getMac_Ip();
        if (c.kept) {
            EXPECT_EQ(id, c.stored);
        } else {
            EXPECT_EQ(id.size(), 13u);
            EXPECT_EQ(id.substr(0, 10), "1700000000");
            // The new one replaces the stored one at once.
            EXPECT_EQ(stored(), id);
        }
    }
}

// --- region code and language tag ---------------------------------------------------------------

TEST(RegionCode, EveryRegionOfTheServersTableAndNothingElse) {
    // The table as the server reads it: language part, hyphen, region.
    const std::pair<const char*, std::vector<const char*>> languages[] = {
        {"zh", {"CN", "TW", "HK", "MO"}},
        {"ar", {"DZ", "BH", "EG", "IQ", "JO", "KW", "LB", "LY", "MA", "OM", "QA", "SA", "TN", "AE", "YE"}},
        {"en", {"AU", "BZ", "CB", "IE", "JM", "NZ", "PH", "TT", "GB", "US", "ZW"}},
        {"es", {"AR", "BO", "CL", "CO", "CR", "DO", "EC", "SV", "GT", "HN", "MX", "NI", "PA", "PY", "PE", "PR", "ES",
                "UY", "VE"}},
        {"de", {"AT", "DE", "LI"}}, {"fr", {"FR", "MC"}}, {"ms", {"BN", "MY"}}, {"pt", {"BR", "PT"}},
        {"sq", {"AL"}}, {"hy", {"AM"}}, {"be", {"BY"}}, {"bg", {"BG"}}, {"bn", {"BD"}}, {"hr", {"HR"}},
        {"cs", {"CZ"}}, {"da", {"DK"}}, {"div", {"MV"}}, {"nl", {"NL"}}, {"et", {"EE"}}, {"fo", {"FO"}},
        {"fa", {"IR"}}, {"ka", {"GE"}}, {"el", {"GR"}}, {"he", {"IL"}}, {"hu", {"HU"}}, {"is", {"IS"}},
        {"id", {"ID"}}, {"it", {"IT"}}, {"ja", {"JP"}}, {"ko", {"KR"}}, {"lv", {"LV"}}, {"lt", {"LT"}},
        {"mk", {"MK"}}, {"mn", {"MN"}}, {"pl", {"PL"}}, {"ro", {"RO"}}, {"sk", {"SK"}}, {"sl", {"SI"}},
        {"sw", {"KE"}}, {"sv", {"SE"}}, {"th", {"TH"}}, {"tr", {"TR"}}, {"uk", {"UA"}}, {"ur", {"PK"}},
        {"uz", {"UZ"}}, {"vi", {"VN"}},
    };
    // Collects each region that was checked, so that the total at the end shows a region listed
    // twice, which would make the set smaller than the lists.
    std::set<std::string> regions;
    for (const auto& [language, list] : languages) {
        for (const char* region : list) {
            // The region alone decides the language part: BR gives pt-BR, and CA, which could
            // belong to two languages, is not in this table but among those that stand for
            // themselves.
            EXPECT_EQ(KVADManager::regionCodeFor(region), std::string(language) + "-" + region);
            regions.insert(region);
        }
    }
    // The exceptions: one with an underscore, twelve that stand for themselves.
    EXPECT_EQ(KVADManager::regionCodeFor("AF"), "fa_AF");
    regions.insert("AF");
    for (const char* region : {"SG", "IN", "ZA", "SY", "BE", "CA", "FI", "LU", "CH", "KZ", "NO", "RU"}) {
        EXPECT_EQ(KVADManager::regionCodeFor(region), region);
        regions.insert(region);
    }
    // 96 regions from the table, AF, and the twelve that stand for themselves.
    EXPECT_EQ(regions.size(), 109u);
    // Every other text, as a whole and case-sensitive.
    for (const char* other : {"us", "Us", "", "USA", "XX", "AQ", " US", "US ", "en-US", "zh-CN", "fa_AF", "other"})
        EXPECT_EQ(KVADManager::regionCodeFor(other), "other") << other;
}

// The first result is kept even when it is the fallback, so a platform that starts to answer later
// changes nothing until resetToDefaults.
TEST_F(PromotionRequestTest, TheRegionCodeIsFixedAtTheFirstCall) {
    platform->setMissing("getCountry");
    EXPECT_EQ(identity()->getCountry(), "other");
    platform->setAnswer("getCountry", "US");
    EXPECT_EQ(identity()->getCountry(), "other");
    // The US answer set meanwhile was not even asked for, which shows that "other" came from
    // memory and was not worked out again.
    EXPECT_EQ(platform->countCalls("getCountry"), 0u);

    identity()->resetToDefaults();
    EXPECT_EQ(identity()->getCountry(), "en-US");
    platform->setAnswer("getCountry", "CN");
    EXPECT_EQ(identity()->getCountry(), "en-US");
    // One call covers both questions since the reset; the change to CN goes unnoticed because the
    // platform is not asked a second time.
    EXPECT_EQ(platform->countCalls("getCountry"), 1u);
}

TEST(LanguageTag, FirstTwoThenFiveThenSevenCharacters) {
    struct Case {
        const char* language;
        const char* tag;
    };
    // The rows pin which length decides. zh-TW has only its first two characters to go by and
    // becomes zh-CN, while the seven characters of zh-Hant lead to zh-TW. pt alone matches
    // nothing, pt-BR matches with five, and pt-PT-x matches because the rest is cut off. Case
    // counts: RU is a tag of its own, ru falls back to en-US.
    const Case cases[] = {
        {"zh-Hans-CN", "zh-CN"}, {"zh-Hant-TW", "zh-TW"}, {"zh-TW", "zh-CN"}, {"zh-Hant", "zh-TW"},
        {"pt", "en-US"},         {"pt-AO", "en-US"},      {"pt-BR", "pt-BR"}, {"pt-PT-x", "pt-PT"},
        {"ru", "en-US"},         {"RU", "RU"},            {"INx", "IN"},      {"ja-JP", "ja-JP"},
        {"ar", "ar-SA"},         {"z", "en-US"},          {"", "en-US"},      {"EN", "en-US"},
    };
    for (const Case& c : cases) EXPECT_EQ(KVAppManager::languageTagFor(c.language), c.tag) << c.language;
}

TEST_F(PromotionRequestTest, TheLanguageTagIsKeptUntilTheSwitchOverwritesIt) {
    platform->setAnswer("getLanguage", "fr-CA");
    KVAppManager* apps = KVAppManager::getInstance();
    // The device's fr-CA is mapped to the one French tag, so the value kept is the mapped tag and
    // not the platform's text.
    EXPECT_EQ(apps->getCountry(), "fr-FR");
    platform->setAnswer("getLanguage", "de");
    EXPECT_EQ(apps->getCountry(), "fr-FR");
    apps->setCountry("zh-CN");
    EXPECT_EQ(apps->getCountry(), "zh-CN");
    // Emptying the list must not touch the tag, or the language chosen through setCountry would be
    // lost whenever the apps are fetched anew.
    apps->clearAppList();
    EXPECT_TRUE(apps->getAppList().empty());
    EXPECT_EQ(apps->getCountry(), "zh-CN");

    // Unlike clearAppList this forgets the tag, so the platform is asked again and its missing
    // answer gives the fallback.
    apps->resetToDefaults();
    platform->setMissing("getLanguage");
    EXPECT_EQ(apps->getCountry(), "en-US");
}

// --- request forms -----------------------------------------------------------------------------------

TEST_F(PromotionRequestTest, StartUpCheckCarriesTheAppCodeAndPackageOnly) {
    KVCheckManager::getInstance()->onCheckHttp();
    ASSERT_EQ(http->getSent().size(), 1u);
    // A borrowed pointer: the request belongs to the fake client's list of sent requests, so that
    // list must stay uncleared while it is used.
    const HttpRequest* request = http->getSent()[0].request.get();
    EXPECT_EQ(request->getUrl(), std::string(kServer) + "/v1/api/checkCode");
    EXPECT_EQ(request->getRequestType(), HttpRequest::Type::POST);
    EXPECT_EQ(request->getBody(), "app_code=V4207315&app_bag=com.varnelle.salon");
    EXPECT_EQ(request->getTag(), "http_Check");
    // No id is made for it.
    EXPECT_EQ(stored(), "");
    // Whatever comes back changes nothing and breaks nothing.
    http->answer("*", FakeHttpClient::Reply::ok("{not json"));
    step(0.1);
    EXPECT_EQ(http->getPendingCount(), 0u);
}

TEST_F(PromotionRequestTest, FeedRequestsCarryTheIdentityAndTheBannerFeedItsType) {
    ADBannerManager::getInstance()->onLoadADHttp();
    ADChaYeManager::getInstance()->onLoadADHttp();
    ADRewardVideoManager::getInstance()->onLoadADHttp();
    // Asked only after the three loads. The bodies below can match only if the loads themselves
    // used this same id.
    const std::string id = identity()->getMac_Ip();
    const std::string base = kServer;

    const auto& sent = http->getSent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].request->getUrl(), base + "/v1/api/advertNew");
    // The banner feed differs in two ways, its own path and a type field at the end. The other two
    // send identical requests and are told apart here by their order alone.
    EXPECT_EQ(sent[0].request->getBody(), feedBody(id) + "&type=3");
    EXPECT_EQ(sent[1].request->getUrl(), base + "/v1/api/advert");
    EXPECT_EQ(sent[1].request->getBody(), feedBody(id));
    EXPECT_EQ(sent[2].request->getUrl(), base + "/v1/api/advert");
    EXPECT_EQ(sent[2].request->getBody(), feedBody(id));
    for (const auto& s : sent) {
        EXPECT_EQ(s.request->getRequestType(), HttpRequest::Type::POST);
        EXPECT_EQ(s.request->getTag(), "http_loadAD");
        // Literal keys in their order; every value is encoded on the wire.
        std::vector<std::string> keys;
        for (const auto& field : s.request->getFormFields()) keys.push_back(field.first);
        std::vector<std::string> expected{"country", "app_code", "mac_ip"};
        // Recognises the banner request by its address in the list, which works because the loop
        // variable is a reference; a copy would never compare equal.
        if (&s == &sent[0]) expected.push_back("type");
        EXPECT_EQ(keys, expected);
    }
    // The first request made the id and stored it.
    EXPECT_EQ(stored(), id);
}

TEST_F(PromotionRequestTest, TheServerSettingTakesHttpsAnywhereAndHttpOnlyAtHome) {
    struct Case {
        const char* address;
        bool insecure;
        const char* result;  // the base address set, or nullptr when refused
    };
    const Case cases[] = {
        {"", false, ""},
        {"https://promo.example", false, "https://promo.example"},
        {"HTTPS://promo.example:8443/", false, "https://promo.example:8443"},
        {"http://127.0.0.1:8080", false, "http://127.0.0.1:8080"},
        {"http://localhost", false, "http://localhost"},
        {"http://LocalHost:1/", false, "http://LocalHost:1"},
        {"http://promo.example", false, nullptr},
        {"http://127.0.0.2", false, nullptr},
        {"http://localhost.promo.example", false, nullptr},
        {"http://127.0.0.1.promo.example", false, nullptr},
        {"http://[::1]:8080/", false, "http://[::1]:8080"},
        {"http://[::1]", false, "http://[::1]"},
        {"http://[::2]", false, nullptr},
        {"https://[2001:db8::7]:8443", false, "https://[2001:db8::7]:8443"},
        {"http://[::1", true, nullptr},
        {"http://[]", true, nullptr},
        {"http://[::1]x", true, nullptr},
        {"http://[::1]:0", true, nullptr},
        {"http://[::g1]", true, nullptr},
        {"http://::1", true, nullptr},
        {"http://promo.example", true, "http://promo.example"},
        {"ftp://127.0.0.1", true, nullptr},
        {"file:///etc", true, nullptr},
        {"promo.example", true, nullptr},
        {"https://", true, nullptr},
        {"https://promo.example/v1", true, nullptr},
        {"https://user@promo.example", true, nullptr},
        {"https://promo.example:0", true, nullptr},
        {"https://promo.example:65536", true, nullptr},
        {"https://promo.example:80a", true, nullptr},
        {"https://promo.example?x=1", true, nullptr},
        {"https://promo example", true, nullptr},
        {"https://promo.example\r\n", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // A marker that setBaseAddress stores unchecked. It shows that a refused address leaves
        // the former one in place, and that the accepted empty address really replaces it.
        KVHttpForm::setBaseAddress("unchanged");
        // Returns the reason for a refusal, and an empty text when the address was taken.
        const std::string why = KVHttpForm::configureBaseAddress(c.address, c.insecure);
        if (c.result) {
            EXPECT_EQ(why, "");
            EXPECT_EQ(KVHttpForm::getBaseAddress(), c.result);
        } else {
            EXPECT_NE(why, "");
            EXPECT_EQ(KVHttpForm::getBaseAddress(), "unchanged");
        }
    }
}

TEST_F(PromotionRequestTest, RequestsGoToTheConfiguredServer) {
    KVHttpForm::setBaseAddress("http://127.0.0.1:8123");
    KVCheckManager::getInstance()->onCheckHttp();
    ASSERT_EQ(http->getSent().size(), 1u);
    EXPECT_EQ(http->getSent()[0].request->getUrl(), "http://127.0.0.1:8123/v1/api/checkCode");
}

TEST_F(PromotionRequestTest, WithoutAServerEveryRequestFailsLocallyAndTheFeedsStayUsable) {
    // The real client: an address-less URL is refused before any network is touched.
    KVHttpForm::setBaseAddress("");
    // With no instance set, getInstance supplies the default client, which the end of this test
    // has to destroy again.
    engine::HttpClient::setInstance(nullptr);
    KVCheckManager::getInstance()->onCheckHttp();
    ADBannerManager* feed = ADBannerManager::getInstance();
    feed->onLoadADHttp();
    // The failure is not reported inside the call: the feed counts as loading until a later frame
    // delivers it, so callers see the same order of events as with a real server.
    EXPECT_FALSE(feed->getLoadIdle());
    step(0.2);
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_TRUE(feed->getLoadIdle());
    EXPECT_FALSE(feed->hasAdvert());
    // The default client goes first and then the fake one is put back, so that whatever runs after
    // this point does not reach the real client.
    engine::HttpClient::destroyDefaultInstance();
    engine::HttpClient::setInstance(http.get());
}

TEST_F(PromotionRequestTest, ALoadIsNotStartedAgainWhileOneRuns) {
    // This reply never comes, which keeps the feed loading for the whole test.
    http->answer("*/v1/api/advert", FakeHttpClient::Reply::silence());
    ADChaYeManager* feed = ADChaYeManager::getInstance();
    feed->onLoadADHttp();
    feed->onLoadADHttp();
    step(1);
    // Asking again a second later is still ignored. The extra calls are dropped and not queued, so
    // the count stays at one.
    feed->onLoadADHttp();
    EXPECT_EQ(http->sentMatching("*/v1/api/advert").size(), 1u);
    EXPECT_FALSE(feed->getLoadIdle());
    EXPECT_FALSE(feed->getDownloadIdle());
    // The other feeds are not held up by it.
    ADRewardVideoManager::getInstance()->onLoadADHttp();
    // The reward feed posts to the same path, hence two. The guard belongs to each manager and not
    // to the address.
    EXPECT_EQ(http->sentMatching("*/v1/api/advert").size(), 2u);
}

TEST_F(PromotionRequestTest, AFailedLoadLeavesTheFeedEmptyAndReadyToLoadAgain) {
    struct Case {
        const char* label;
        FakeHttpClient::Reply reply;
    };
    // A body that would give an ad, so the rows with status 500 and 201 fail for their status
    // alone; 201 is refused although it is a success code in HTTP.
    const std::string good = R"({"data":{"advert_id":7,"advert_code":"c7"}})";
    const Case cases[] = {
        {"no network", FakeHttpClient::Reply::failure()},
        {"status 500", FakeHttpClient::Reply::withStatus(500, good)},
        {"status 201", FakeHttpClient::Reply::withStatus(201, good)},
        {"not JSON", FakeHttpClient::Reply::ok("<html>")},
        {"root not an object", FakeHttpClient::Reply::ok("[1,2]")},
        {"no data", FakeHttpClient::Reply::ok(R"({"code":0})")},
        {"empty body", FakeHttpClient::Reply::ok("")},
    };
    ADChaYeManager* feed = ADChaYeManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        http->clearRules();
        // Starts the count afresh for each case, so the two requests expected below are this
        // case's failed load and its repeat.
        http->clearSent();
        http->answer("*", c.reply);
        feed->onLoadADHttp();
        step(0.1);
        EXPECT_TRUE(feed->getLoadIdle());
        EXPECT_TRUE(feed->getDownloadIdle());
        EXPECT_FALSE(feed->hasAdvert());
        // Sending a second request is the proof that the failure released the feed. The frames
        // stepped afterwards let that request fail too, so the next case finds an idle feed.
        feed->onLoadADHttp();
        EXPECT_EQ(http->getSent().size(), 2u);
        step(0.1);
    }
}

TEST_F(PromotionRequestTest, AUsableReplyGivesTheFeedItsOneAd) {
    http->answer("*/v1/api/advertNew", FakeHttpClient::Reply::ok(
                                           R"({"data":{"advert_id":-3,"advert_name":"n","ios_id":"store://x",
                                               "banner_image":"http://p/b.png","advert_code":5}})"));
    http->answer("*/v1/api/advert",
                 FakeHttpClient::Reply::ok(R"({"data":{"advert_id":12,"advert_id":99,"advert_code":"c12",
                     "advert_image":"http://p/icon.png","p_images_arr":["http://p/1.png",3,"http://p/2.png"],
                     "l_images_arr":"nope"}})"));
    // The pictures stay on their way, so the ads can be looked at.
    http->answer("http://p/*", FakeHttpClient::Reply::silence());
    ADBannerManager::getInstance()->onLoadADHttp();
    ADChaYeManager::getInstance()->onLoadADHttp();
    ADRewardVideoManager::getInstance()->onLoadADHttp();
    step(0.1);

    ASSERT_EQ(ADBannerManager::getInstance()->getAds().size(), 1u);
    const KVAD_BANNER_TYPE& banner = ADBannerManager::getInstance()->getAds()[0];
    EXPECT_EQ(banner.advert_id, -3);
    EXPECT_EQ(banner.advert_code, "");  // not a string: missing
    EXPECT_EQ(banner.ios_id, "store://x");
    EXPECT_EQ(banner.imageUrls, (std::vector<std::string>{"http://p/b.png"}));
    // The picture slots exist as soon as the reply is read, one for each URL, although no picture
    // has arrived.
    EXPECT_EQ(banner.images.size(), 1u);

    ASSERT_EQ(ADChaYeManager::getInstance()->getAds().size(), 1u);
    const KVAD_CHAYE_TYPE& chaye = ADChaYeManager::getInstance()->getAds()[0];
    EXPECT_EQ(chaye.advert_id, 12);  // the first of two members of that name
    EXPECT_EQ(chaye.advert_image, "http://p/icon.png");
    // The number among the URLs becomes an empty entry and is not left out. That keeps URLs and
    // picture slots at the same index: p/2.png stays at position 2 of three.
    EXPECT_EQ(chaye.portraitUrls, (std::vector<std::string>{"http://p/1.png", "", "http://p/2.png"}));
    EXPECT_EQ(chaye.portraitImages.size(), 3u);
    // Here the whole member has the wrong type, a text instead of an array, and that gives no
    // slots at all.
    EXPECT_TRUE(chaye.landscapeUrls.empty());

    ASSERT_EQ(ADRewardVideoManager::getInstance()->getAds().size(), 1u);
    // Built from the same reply as the ad above, but this feed keeps just the first portrait
    // picture.
    EXPECT_EQ(ADRewardVideoManager::getInstance()->getAds()[0].imageUrls,
              (std::vector<std::string>{"http://p/1.png"}));

    // A banner ad without a picture member still has its one (empty) slot.
    ADBannerManager::getInstance()->resetToDefaults();
    // The pictures of the first round are still out, and a feed in that state would ignore a new
    // load. The reset is what lets the second round start.
    ADRewardVideoManager::getInstance()->resetToDefaults();
    http->clearRules();
    http->answer("", FakeHttpClient::Reply::silence());
    http->answer("*", FakeHttpClient::Reply::ok(R"({"data":{}})"));
    ADBannerManager::getInstance()->onLoadADHttp();
    ADRewardVideoManager::getInstance()->onLoadADHttp();
    step(0.1);
    EXPECT_EQ(ADBannerManager::getInstance()->getAds().at(0).imageUrls, (std::vector<std::string>{""}));
    // In contrast to the banner's fixed slot, the reward feed takes its picture from a list, so a
    // missing list leaves it with none.
    EXPECT_TRUE(ADRewardVideoManager::getInstance()->getAds().at(0).imageUrls.empty());
}

TEST_F(PromotionRequestTest, ANewLoadDropsTheAdShownSoFar) {
    http->answer("*", FakeHttpClient::Reply::ok(R"({"data":{"advert_id":1}})"));
    ADChaYeManager* feed = ADChaYeManager::getInstance();
    feed->onLoadADHttp();
    step(0.1);
    ASSERT_TRUE(feed->hasAdvert());
    http->clearRules();
    http->answer("*", FakeHttpClient::Reply::silence());
    feed->onLoadADHttp();
    // No reply has come at this point, so the old ad goes when the load starts and not when a new
    // one replaces it. Whoever shows an ad must expect the list to be empty after asking for a
    // load.
    EXPECT_FALSE(feed->hasAdvert());
}

TEST_F(PromotionRequestTest, AReplyToALoadOfAnEarlierRunIsIgnored) {
    // Ten frames of 1/60 s keep the first reply on its way past the reset and the second load.
    http->setDelayFrames(10);
    http->answer("*", FakeHttpClient::Reply::ok(R"({"data":{"advert_id":1}})"));
    ADChaYeManager* feed = ADChaYeManager::getInstance();
    feed->onLoadADHttp();
    feed->resetToDefaults();
    http->clearRules();
    http->answer("*", FakeHttpClient::Reply::silence());
    feed->onLoadADHttp();
    // 30 frames, well beyond the ten of the delay, so the old reply has had its time to arrive.
    step(0.5);
    EXPECT_FALSE(feed->hasAdvert());
    // The late reply must not end the second load either: without telling the two loads apart the
    // feed would turn idle while its own request is still out.
    EXPECT_FALSE(feed->getLoadIdle());
}

}  // namespace

// --- reading the server's JSON ----------------------------------------------------------------------

namespace {

// Data is there only if the whole text is one valid object whose first "data" member is itself an
// object. A null, a text holding JSON or a different case in the name does not count.
TEST(JsonReading, OnlyAnObjectRootWithADataObjectCarriesData) {
    // The last row passes length 12 to keep the zero byte behind the 11 characters of valid JSON;
    // anything after the object spoils it, just as the stray x does.
    const std::pair<std::string, bool> cases[] = {
        {R"({"data":{}})", true},
        {R"( {"other":1, "data":{"a":1}} )", true},
        {R"({"data":{},"data":[]})", true},  // the first of the name counts
        {R"({"data":[],"data":{}})", false},
        {R"({"data":null})", false},
        {R"({"data":"{}"})", false},
        {R"({"Data":{}})", false},
        {R"([{"data":{}}])", false},
        {"", false},
        // A byte order mark is skipped, as JSON readers may.
        {"\xEF\xBB\xBF{\"data\":{}}", true},
        {R"({"data":{}} x)", false},
        {std::string("{\"data\":{}}\0", 12), false},
    };
    for (const auto& [body, carries] : cases) EXPECT_EQ(KVJsonReader(body).hasData(), carries) << body;
}

TEST(JsonReading, MembersAreTypedAndCapped) {
    // The same text is used twice: alone it is exactly at the cap, and with one more x it is one
    // byte over.
    const std::string atCap(KVJsonReader::kMaxStringBytes, 's');
    std::string urls = "[";
    // Makes u1 to u17, one more than the array cap lets through.
    for (int i = 1; i <= 17; ++i) urls += (i > 1 ? ",\"u" : "\"u") + std::to_string(i) + "\"";
    urls += "]";
    const std::string body = R"({"data":{"i":-7,"big":2147483648,"f":1.0,"s":"a\u0000b","n":3,"cap":")" + atCap +
                             R"(","over":")" + atCap + R"(x","a":["x",2,null,"y"],"urls":)" + urls +
                             R"(,"notArray":"x"}})";
    KVJsonReader reader(body);
    ASSERT_TRUE(reader.hasData());
    const rapidjson::Value* d = reader.getData();
    EXPECT_EQ(KVJsonReader::getInt(d, "i"), -7);
    // 2147483648 is one more than the largest 32-bit int. It reads as 0 and is not wrapped to a
    // negative number, and 1.0 is no integer either, so 0 can mean absent, mistyped or too big.
    EXPECT_EQ(KVJsonReader::getInt(d, "big"), 0);
    EXPECT_EQ(KVJsonReader::getInt(d, "f"), 0);
    EXPECT_EQ(KVJsonReader::getInt(d, "s"), 0);
    EXPECT_EQ(KVJsonReader::getInt(d, "missing"), 0);
    // The zero byte inside the text survives, so lengths come from the JSON and not from a
    // terminator; the expected value needs its length of 3 for the same reason.
    EXPECT_EQ(KVJsonReader::getString(d, "s"), std::string("a\0b", 3));
    EXPECT_EQ(KVJsonReader::getString(d, "n"), "");
    EXPECT_EQ(KVJsonReader::getString(d, "cap"), atCap);
    // A text over the cap is dropped whole, since half a URL or code would be of no use, while an
    // array over the cap is cut and keeps its first elements.
    EXPECT_EQ(KVJsonReader::getString(d, "over"), "");
    EXPECT_EQ(KVJsonReader::getStringArray(d, "a"), (std::vector<std::string>{"x", "", "", "y"}));
    const std::vector<std::string> cut = KVJsonReader::getStringArray(d, "urls");
    ASSERT_EQ(cut.size(), KVJsonReader::kMaxArrayElements);
    EXPECT_EQ(cut.back(), "u16");
    EXPECT_TRUE(KVJsonReader::getStringArray(d, "notArray").empty());
    EXPECT_TRUE(KVJsonReader::getStringArray(d, "missing").empty());
}

TEST(JsonReading, TheBodyCapHoldsFromBothSides) {
    // Fills the text so that the body has exactly the wanted size. The size must be at least head
    // and tail together, because the subtraction is unsigned and would wrap round.
    auto bodyOf = [](size_t size) {
        const std::string head = R"({"data":{"pad":")", tail = R"("}})";
        return head + std::string(size - head.size() - tail.size(), 'p') + tail;
    };
    EXPECT_TRUE(KVJsonReader(bodyOf(KVJsonReader::kMaxBodyBytes)).hasData());
    EXPECT_FALSE(KVJsonReader(bodyOf(KVJsonReader::kMaxBodyBytes + 1)).hasData());
}

TEST(JsonReading, NestingIsCappedFromBothSides) {
    // "data" is one level, the root another.
    auto nested = [](int levels) {
        // The brackets make up the levels left after root and data: 4 levels give "x":[[]]. At
        // least 3 are needed, as with 2 there would be no value after "x" and the text would not
        // be JSON.
        return R"({"data":{"advert_id":3,"x":)" + std::string(size_t(levels - 2), '[') +
               std::string(size_t(levels - 2), ']') + "}}";
    };
    KVJsonReader deepest(nested(KVJsonReader::kMaxDepth));
    ASSERT_TRUE(deepest.hasData());
    // At the deepest allowed nesting the members beside the brackets can still be read.
    EXPECT_EQ(KVJsonReader::getInt(deepest.getData(), "advert_id"), 3);
    EXPECT_FALSE(KVJsonReader(nested(KVJsonReader::kMaxDepth + 1)).hasData());
    // A whole capped body of brackets is refused before any parsing.
    EXPECT_FALSE(KVJsonReader(std::string(KVJsonReader::kMaxBodyBytes, '[')).hasData());
    // Brackets and escaped quotes inside strings are text.
    const std::string text = R"({"data":{"advert_code":"[[[[\"{{{{)" + std::string(100, '[') + R"("}})";
    // More than a hundred brackets are opened here and never closed, so a depth count that did not
    // skip strings, or that took the escaped quote for the end of one, would refuse this body.
    KVJsonReader quoted(text);
    ASSERT_TRUE(quoted.hasData());
    // Nine characters: four brackets, the quote that the escape stands for, and four braces.
    EXPECT_EQ(KVJsonReader::getString(quoted.getData(), "advert_code").substr(0, 9), "[[[[\"{{{{");
}

TEST(OwnAdvert, AnMp4PortraitIsAVideoShownWithItsPoster) {
    struct Case {
        const char* data;
        const char* image;
        const char* video;
    };
    // An address ending in .mp4, with or without a query, moves to video, and the poster takes its
    // place as image. Without a poster the image stays empty instead of naming the video. The
    // ending is case-sensitive, so a.MP4 is treated as a picture, and for a picture the poster is
    // ignored.
    const Case cases[] = {
        {R"({"portrait_image":"http://p/a.mp4","shu_mp4_image":"http://p/poster.png"})", "http://p/poster.png",
         "http://p/a.mp4"},
        {R"({"portrait_image":"http://p/a.mp4?x=1"})", "", "http://p/a.mp4?x=1"},
        {R"({"portrait_image":"http://p/a.MP4","shu_mp4_image":"http://p/poster.png"})", "http://p/a.MP4", ""},
        {R"({"portrait_image":"http://p/a.png","shu_mp4_image":"http://p/poster.png"})", "http://p/a.png", ""},
        {R"({"portrait_image":5})", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        rapidjson::Document d;
        d.Parse(c.data);
        KVAD_TYPE ad = KVADManager::makeAdvert(&d);
        EXPECT_EQ(ad.image, c.image);
        EXPECT_EQ(ad.video, c.video);
        // makeAdvert only reads members; the picture slot is empty until a download fills it.
        EXPECT_FALSE(ad.picture);
    }
    rapidjson::Document d;
    d.Parse(R"({"advert_id":-9,"advert_code":"c","advert_name":"n","advert_bag":"com.x","ios_id":"i"})");
    KVAD_TYPE ad = KVADManager::makeAdvert(&d);
    EXPECT_EQ(ad.advert_id, -9);
    EXPECT_EQ(ad.advert_code, "c");
    EXPECT_EQ(ad.advert_name, "n");
    EXPECT_EQ(ad.advert_bag, "com.x");
    EXPECT_EQ(ad.ios_id, "i");
}

}  // namespace

// --- one request at a time ----------------------------------------------------------------------

namespace {

// A popup that leaves while its feed's picture is still out asks the feed to load
// again, which it may not do while a request of its own is out: nothing is sent, and
// the ad (with the picture on its way) stays until the picture has come.
TEST_F(PromotionRequestTest, APopupLeavingWhileAPictureIsOutSendsNothingAndKeepsTheAd) {
    // A real PNG, because the reply has to get through the image decoder before the feed can take
    // it. Its width of 4 is looked for at the end.
    const std::string picture = adstest::pngOf(testsupport::solidPixels(4, 4, {255, 143, 184, 255}), 4, 4);
    ASSERT_FALSE(picture.empty());
    http->answer("*/v1/api/advert",
                 FakeHttpClient::Reply::ok(R"({"data":{"advert_id":5,"advert_code":"c5","advert_image":")" +
                                           std::string(kServer) + R"(/icon.png","p_images_arr":[")" + kServer +
                                           R"(/p.png"]}})"));
    // The picture replies are held for a second.
    FakeHttpClient::Reply held = FakeHttpClient::Reply::ok(picture);
    // 60 frames of 1/60 s. It is set on this reply alone, so the feed's own answer is not held up.
    held.delayFrames = 60;
    http->answer("*.png", held);

    ADChaYeManager* feed = ADChaYeManager::getInstance();
    KVSDKManager::getInstance()->showInterstitial(false);
    auto* popup = adstest::firstOnScene<ADChaYeView>();
    ASSERT_NE(popup, nullptr);
    // 36 frames: enough for the feed's reply, too few for the icon held for 60.
    step(0.6);  // the popup has asked, the feed has its ad, the icon is out
    ASSERT_EQ(feed->getState(), ADFeedManager::State::Downloading);
    // The ad names two pictures but only the icon has been asked for, as the downloads go one
    // after the other.
    ASSERT_EQ(http->sentMatching("*.png").size(), 1u);
    ASSERT_EQ(http->getPendingCount(), 1u);

    // Leaving the scene is what makes the popup ask for a new load. The popup pointer must not be
    // used after this line.
    popup->removeFromParent();
    EXPECT_EQ(adstest::firstOnScene<ADChaYeView>(), nullptr);
    // The one request counted is the one the popup sent when it opened.
    EXPECT_EQ(http->sentMatching("*/v1/api/advert").size(), 1u) << "a second feed request while a picture is out";
    EXPECT_EQ(http->getPendingCount(), 1u);
    EXPECT_TRUE(feed->hasAdvert()) << "the ad was dropped";
    EXPECT_EQ(feed->getState(), ADFeedManager::State::Downloading);

    // The icon comes into the same ad, and the next picture goes out after it.
    for (int i = 0; i < 120 && !(feed->hasAdvert() && feed->getAds().at(0).icon); ++i) frame();
    // The wait above may run for 120 frames, two seconds, against the hold of one. It asks
    // hasAdvert first, because at(0) throws when the list is empty.
    ASSERT_TRUE(feed->hasAdvert());
    ASSERT_TRUE(feed->getAds().at(0).icon);
    EXPECT_EQ(feed->getAds().at(0).icon->getWidth(), 4);
    // Still the ad of the first reply, so the icon was not put into a newly loaded one.
    EXPECT_EQ(feed->getAds().at(0).advert_id, 5);
    EXPECT_EQ(http->sentMatching("*/p.png").size(), 1u);
    EXPECT_EQ(http->sentMatching("*/v1/api/advert").size(), 1u);
    // The second picture has its own hold of 60 frames, which starts only when it is requested
    // after the icon, so it gets a fresh limit of 120 frames.
    for (int i = 0; i < 120 && feed->getState() != ADFeedManager::State::Ready; ++i) frame();
    EXPECT_EQ(feed->getState(), ADFeedManager::State::Ready);
    // Nothing was saved up either: the load refused while the picture was out is not made up for
    // once the feed is ready.
    EXPECT_EQ(http->sentMatching("*/v1/api/advert").size(), 1u);
}

}  // namespace
