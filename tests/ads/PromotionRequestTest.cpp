#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/KVCheckManager.h"
#include "framework/QuibLocalManager.h"
#include "tests/ads/AdsFixture.h"

using adstest::AdsTest;
using engine::FakeHttpClient;
using engine::HttpRequest;

namespace {

constexpr int64_t kSomeTime = 1700000000;  // 2023-11-14

class PromotionRequestTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Director::getInstance()->setClock([] { return kSomeTime; });
        KVHttpForm::setBaseAddress(kServer);
    }
    static constexpr const char* kServer = "http://promo.test";
    KVADManager* identity() { return KVADManager::getInstance(); }
    std::string stored() { return engine::UserDefault::getInstance()->getStringForKey("kvad_mac_ip"); }
    static std::string feedBody(const std::string& macIp) {
        return "country=en-US&app_code=" + std::string(KVADManager::kAppCode) + "&mac_ip=" + macIp;
    }
};

// --- the per-install id --------------------------------------------------------------------------

TEST_F(PromotionRequestTest, TheIdIsTheTimeAndThreeDigitsMadeOnceAndStoredAtOnce) {
    EXPECT_EQ(stored(), "");
    std::string id = identity()->getMac_Ip();
    ASSERT_EQ(id.size(), 13u);
    EXPECT_EQ(id.substr(0, 10), "1700000000");
    for (char c : id.substr(10)) EXPECT_TRUE(c >= '0' && c <= '8') << id;
    EXPECT_EQ(stored(), id);

    // Asked again it is the same and is not written again.
    engine::UserDefault::getInstance()->setStringForKey("kvad_mac_ip", "overwritten");
    engine::Director::getInstance()->setClock([] { return kSomeTime + 1000; });
    EXPECT_EQ(identity()->getMac_Ip(), id);
    EXPECT_EQ(stored(), "overwritten");
}

TEST_F(PromotionRequestTest, TheStoredIdComesBackAfterARestart) {
    std::string id = identity()->getMac_Ip();
    identity()->resetToDefaults();  // a new run: nothing in memory
    engine::UserDefault::setDataFolder(data.path());
    engine::Director::getInstance()->setClock([] { return kSomeTime + 86400; });
    QuibLocalManager::getInstance()->readLocal_KVAD();
    EXPECT_EQ(identity()->getMac_Ip(), id);
}

TEST_F(PromotionRequestTest, TheRandomDigitsAreNeverNine) {
    engine::Director* director = engine::Director::getInstance();
    int seen[10] = {};
    for (uint32_t seed = 0; seed < 100; ++seed) {
        director->seedRandom(seed);
        identity()->setMac_Ip("");
        std::string id = identity()->getMac_Ip();
        for (char c : id.substr(10)) ++seen[c - '0'];
    }
    EXPECT_EQ(seen[9], 0);
    for (int d = 0; d <= 8; ++d) EXPECT_GT(seen[d], 0) << d;
}

// --- region code and language tag ---------------------------------------------------------------

TEST(RegionCode, TableExceptionsAndEverythingElse) {
    struct Case {
        const char* region;
        const char* code;
    };
    const Case cases[] = {
        {"CN", "zh-CN"}, {"US", "en-US"}, {"GB", "en-GB"}, {"MV", "div-MV"}, {"AF", "fa_AF"},
        {"SG", "SG"},    {"RU", "RU"},    {"BR", "pt-BR"}, {"VN", "vi-VN"}, {"us", "other"},
        {"", "other"},   {"USA", "other"}, {"XX", "other"},
    };
    for (const Case& c : cases) EXPECT_EQ(KVADManager::regionCodeFor(c.region), c.code) << c.region;
}

TEST_F(PromotionRequestTest, TheRegionCodeIsFixedAtTheFirstCall) {
    platform->setMissing("getCountry");
    EXPECT_EQ(identity()->getCountry(), "other");
    platform->setAnswer("getCountry", "US");
    EXPECT_EQ(identity()->getCountry(), "other");
    EXPECT_EQ(platform->countCalls("getCountry"), 0u);
}

TEST(LanguageTag, FirstTwoThenFiveThenSevenCharacters) {
    struct Case {
        const char* language;
        const char* tag;
    };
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
    EXPECT_EQ(apps->getCountry(), "fr-FR");
    platform->setAnswer("getLanguage", "de");
    EXPECT_EQ(apps->getCountry(), "fr-FR");
    apps->setCountry("zh-CN");
    EXPECT_EQ(apps->getCountry(), "zh-CN");
    apps->clearAppList();
    EXPECT_TRUE(apps->getAppList().empty());
    EXPECT_EQ(apps->getCountry(), "zh-CN");

    apps->resetToDefaults();
    platform->setMissing("getLanguage");
    EXPECT_EQ(apps->getCountry(), "en-US");
}

// --- request forms -----------------------------------------------------------------------------------

TEST_F(PromotionRequestTest, StartUpCheckCarriesTheAppCodeAndPackageOnly) {
    KVCheckManager::getInstance()->onCheckHttp();
    ASSERT_EQ(http->getSent().size(), 1u);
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
    const std::string id = identity()->getMac_Ip();
    const std::string base = kServer;

    const auto& sent = http->getSent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].request->getUrl(), base + "/v1/api/advertNew");
    EXPECT_EQ(sent[0].request->getBody(), feedBody(id) + "&type=3");
    EXPECT_EQ(sent[1].request->getUrl(), base + "/v1/api/advert");
    EXPECT_EQ(sent[1].request->getBody(), feedBody(id));
    EXPECT_EQ(sent[2].request->getUrl(), base + "/v1/api/advert");
    EXPECT_EQ(sent[2].request->getBody(), feedBody(id));
    for (const auto& s : sent) {
        EXPECT_EQ(s.request->getRequestType(), HttpRequest::Type::POST);
        EXPECT_EQ(s.request->getTag(), "http_loadAD");
        // The body goes as it stands, not re-encoded as form fields.
        EXPECT_TRUE(s.request->getFormFields().empty());
    }
    // The first request made the id and stored it.
    EXPECT_EQ(stored(), id);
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
    engine::HttpClient::setInstance(nullptr);
    KVCheckManager::getInstance()->onCheckHttp();
    ADBannerManager* feed = ADBannerManager::getInstance();
    feed->onLoadADHttp();
    EXPECT_FALSE(feed->getLoadIdle());
    step(0.2);
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_TRUE(feed->getLoadIdle());
    EXPECT_FALSE(feed->hasAdvert());
    engine::HttpClient::destroyDefaultInstance();
    engine::HttpClient::setInstance(http.get());
}

TEST_F(PromotionRequestTest, ALoadIsNotStartedAgainWhileOneRuns) {
    http->answer("*/v1/api/advert", FakeHttpClient::Reply::silence());
    ADChaYeManager* feed = ADChaYeManager::getInstance();
    feed->onLoadADHttp();
    feed->onLoadADHttp();
    step(1);
    feed->onLoadADHttp();
    EXPECT_EQ(http->sentMatching("*/v1/api/advert").size(), 1u);
    EXPECT_FALSE(feed->getLoadIdle());
    EXPECT_FALSE(feed->getDownloadIdle());
    // The other feeds are not held up by it.
    ADRewardVideoManager::getInstance()->onLoadADHttp();
    EXPECT_EQ(http->sentMatching("*/v1/api/advert").size(), 2u);
}

TEST_F(PromotionRequestTest, AFailedLoadLeavesTheFeedEmptyAndReadyToLoadAgain) {
    struct Case {
        const char* label;
        FakeHttpClient::Reply reply;
    };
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
        http->clearSent();
        http->answer("*", c.reply);
        feed->onLoadADHttp();
        step(0.1);
        EXPECT_TRUE(feed->getLoadIdle());
        EXPECT_TRUE(feed->getDownloadIdle());
        EXPECT_FALSE(feed->hasAdvert());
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
    EXPECT_EQ(banner.images.size(), 1u);

    ASSERT_EQ(ADChaYeManager::getInstance()->getAds().size(), 1u);
    const KVAD_CHAYE_TYPE& chaye = ADChaYeManager::getInstance()->getAds()[0];
    EXPECT_EQ(chaye.advert_id, 12);  // the first of two members of that name
    EXPECT_EQ(chaye.advert_image, "http://p/icon.png");
    EXPECT_EQ(chaye.portraitUrls, (std::vector<std::string>{"http://p/1.png", "", "http://p/2.png"}));
    EXPECT_EQ(chaye.portraitImages.size(), 3u);
    EXPECT_TRUE(chaye.landscapeUrls.empty());

    ASSERT_EQ(ADRewardVideoManager::getInstance()->getAds().size(), 1u);
    EXPECT_EQ(ADRewardVideoManager::getInstance()->getAds()[0].imageUrls,
              (std::vector<std::string>{"http://p/1.png"}));

    // A banner ad without a picture member still has its one (empty) slot.
    ADBannerManager::getInstance()->resetToDefaults();
    http->clearRules();
    http->answer("*", FakeHttpClient::Reply::ok(R"({"data":{}})"));
    ADBannerManager::getInstance()->onLoadADHttp();
    ADRewardVideoManager::getInstance()->onLoadADHttp();
    step(0.1);
    EXPECT_EQ(ADBannerManager::getInstance()->getAds().at(0).imageUrls, (std::vector<std::string>{""}));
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
    EXPECT_FALSE(feed->hasAdvert());
}

TEST_F(PromotionRequestTest, AReplyToALoadOfAnEarlierRunIsIgnored) {
    http->setDelayFrames(10);
    http->answer("*", FakeHttpClient::Reply::ok(R"({"data":{"advert_id":1}})"));
    ADChaYeManager* feed = ADChaYeManager::getInstance();
    feed->onLoadADHttp();
    feed->resetToDefaults();
    http->clearRules();
    http->answer("*", FakeHttpClient::Reply::silence());
    feed->onLoadADHttp();
    step(0.5);
    EXPECT_FALSE(feed->hasAdvert());
    EXPECT_FALSE(feed->getLoadIdle());
}

}  // namespace
