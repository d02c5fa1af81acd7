// Every promotion request as the promotion server receives it: method, path,
// headers and the raw body, byte for byte, through the real HTTP client.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/KVCheckManager.h"
#include "ads/KVRateUsManager.h"
#include "tests/ads/PromoServerFixture.h"

using namespace adstest;

namespace {

class PromotionWireTest : public PromoServerTest {
protected:
    // Sends one request and waits for the server to have it.
    LocalHttpServer::Received capture(const std::function<void()>& send) {
        // The server's log already holds earlier requests, so the new one is the entry at this
        // index: with four logged before the send, it is all[4] and the log must end with five.
        const size_t before = server.received().size();
        send();
        // These are EXPECT checks because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one. A failed wait therefore still reaches the
        // return below.
        EXPECT_TRUE(runUntil([&] { return server.received().size() > before; })) << "nothing arrived";
        // A second, unwanted request could arrive after the first, so the count is taken only
        // after this.
        EXPECT_TRUE(settle());
        auto all = server.received();
        EXPECT_EQ(all.size(), before + 1) << "more than one request";
        // When nothing arrived there is no entry at this index; an empty Received goes back
        // instead, so the index never runs past the end.
        return all.size() > before ? all[before] : LocalHttpServer::Received{};
    }
};

// Each row pairs a send with the full path and body it must produce, field order included. The
// replies are routed first, and the loop sends one row at a time, so each capture sees a single
// request.
TEST_F(PromotionWireTest, EveryRequestArrivesExactlyAsTheServerReadsIt) {
    // Replies the clients make nothing of, so no picture request follows.
    for (const char* path : {"/v1/api/advertNew", "/v1/api/advert", "/v1/api/advertSuccess", "/v1/api/click",
                             "/v1/api/setup", "/v1/api/checkCode", "/v1/api/moreClick", "/v1/api/commentClick"})
        server.route(path, Route::text(R"({"code":0})"));
    const std::string id = identity()->getMac_Ip();
    ASSERT_EQ(id.size(), 13u);
    // The three fields that the feed requests and the impression have in common. Rows that leave
    // mac_ip out or place it last spell their body out in full.
    const std::string feed = "country=en-US&app_code=V4207315&mac_ip=" + id;

    struct Case {
        const char* label;
        std::function<void()> send;
        std::string path;
        std::string body;
    };
    const Case cases[] = {
        {"1 banner feed", [] { ADBannerManager::getInstance()->onLoadADHttp(); }, "/v1/api/advertNew", feed + "&type=3"},
        {"2 interstitial feed", [] { ADChaYeManager::getInstance()->onLoadADHttp(); }, "/v1/api/advert", feed},
        {"3 rewarded feed", [] { ADRewardVideoManager::getInstance()->onLoadADHttp(); }, "/v1/api/advert", feed},
        {"6 impression", [this] { identity()->onShowADHttp(-3); }, "/v1/api/advertSuccess", feed + "&advert_id=-3"},
        // The click carries no id.
        {"7 click", [this] { identity()->onClickADHttp("c7"); }, "/v1/api/click",
         "country=en-US&app_code=V4207315&advert_code=c7"},
        {"8 setup", [this] { identity()->onSetUpADHttp(""); }, "/v1/api/setup",
         "country=en-US&app_code=V4207315&advert_bag=&mac_ip=" + id},
        // The check carries neither the region nor the id.
        {"9 start-up check", [] { KVCheckManager::getInstance()->onCheckHttp(); }, "/v1/api/checkCode",
         "app_code=V4207315&app_bag=com.varnelle.salon"},
        {"10 more-apps tap", [] { KVAppManager::getInstance()->onClickAppHttp(); }, "/v1/api/moreClick",
         "country=en-US&app_code=V4207315"},
        {"11 rate-us tap", [] { KVRateUsManager::getInstance()->onClickRateUsHttp(); }, "/v1/api/commentClick",
         "country=en-US&app_code=V4207315"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const LocalHttpServer::Received r = capture(c.send);
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, c.path);
        EXPECT_EQ(r.body, c.body);
        // The length is taken from the expected body: "country=en-US&app_code=V4207315" has to
        // arrive with 31.
        EXPECT_EQ(r.header("Content-Length"), std::to_string(c.body.size()));
        EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(r.header("Cookie"), "");
    }
    // Whatever the server answered, the feeds are empty and idle again.
    for (ADFeedManager* feed : std::initializer_list<ADFeedManager*>{
             ADBannerManager::getInstance(), ADChaYeManager::getInstance(), ADRewardVideoManager::getInstance()})
        EXPECT_EQ(feed->getState(), ADFeedManager::State::Empty);
}

TEST_F(PromotionWireTest, APictureIsAPlainGetOfItsUrlAsTheReplyGaveIt) {
    // The query and the escape test that the URL is passed on unchanged: %41 is the escape for
    // "A", so a client that decoded it would ask for x=A, and one that escaped it again for
    // x=%2541.
    const std::string picture = "/pics/icon.png?v=2&x=%41";
    server.route("/v1/api/advert", Route::text(R"({"data":{"advert_image":")" + server.url(picture) + R"("}})"));
    server.route(picture, pngRoute(4, 4, {255, 143, 184, 255}));
    ADChaYeManager::getInstance()->onLoadADHttp();
    // The picture's URL is known only once the feed reply has been read, so the test waits for
    // Ready before it looks at the log.
    ASSERT_TRUE(runUntil([] { return ADChaYeManager::getInstance()->getState() == ADFeedManager::State::Ready; }));

    const auto got = receivedOn(picture);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].body, "");
    EXPECT_EQ(got[0].header("Content-Length"), "");
}

// A reply's picture address with characters a URL may not hold goes out encoded; the
// picture comes and is cached under the address as the reply wrote it.
TEST_F(PromotionWireTest, APictureAddressWithBytesAUrlMayNotHoldGoesOutEncoded) {
    struct Case {
        std::string written;  // in the JSON reply
        std::string raw;      // the address the feed reads
        std::string target;   // what the server sees
    };
    const Case cases[] = {
        {R"(/p/<a>\"b\"{c}|d^e.png)", R"(/p/<a>"b"{c}|d^e.png)", "/p/%3Ca%3E%22b%22%7Bc%7D%7Cd%5Ee.png"},
        {"/p/S\u00e3o Paulo.png", "/p/S\xC3\xA3o Paulo.png", "/p/S%C3%A3o%20Paulo.png"},
        {"/p/100%.png?v=%41", "/p/100%.png?v=%41", "/p/100%25.png?v=%41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ADChaYeManager::getInstance()->resetToDefaults();
        server.route(c.target, pngRoute(4, 4, {255, 143, 184, 255}));
        server.route("/v1/api/advert", Route::text(R"({"data":{"advert_image":")" + server.url("") + c.written + R"("}})"));
        ADChaYeManager::getInstance()->onLoadADHttp();
        ASSERT_TRUE(runUntil([] { return ADChaYeManager::getInstance()->getState() == ADFeedManager::State::Ready; }));
        EXPECT_EQ(receivedOn(c.target).size(), 1u);
        const auto& ad = ADChaYeManager::getInstance()->getAds().at(0);
        EXPECT_EQ(ad.advert_image, server.url("") + c.raw);
        ASSERT_TRUE(ad.icon);
        EXPECT_EQ(ad.icon->getWidth(), 4);
        EXPECT_EQ(ADIamgeManager::getInstance()->getImage(server.url("") + c.raw), ad.icon.get());
    }
    // A control byte still refuses the address: nothing is fetched and the ad goes.
    const size_t before = server.received().size();
    server.route("/v1/api/advert", Route::text(R"({"data":{"advert_image":")" + server.url("/p/a\tb.png") + R"("}})"));
    ADChaYeManager::getInstance()->onLoadADHttp();
    ASSERT_TRUE(runUntil([] { return ADChaYeManager::getInstance()->getState() == ADFeedManager::State::Empty; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.received().size(), before + 1) << "only the feed request";
}

TEST_F(PromotionWireTest, OrdinaryValuesGoAsTheyStandAndOthersAreEncoded) {
    // Region codes with an underscore and a three-letter language stay as they are.
    for (const auto& [region, code] : {std::pair<std::string, std::string>{"AF", "fa_AF"}, {"MV", "div-MV"}}) {
        identity()->resetToDefaults();
        platform->setAnswer("getCountry", region);
        const auto r = capture([] { KVRateUsManager::getInstance()->onClickRateUsHttp(); });
        EXPECT_EQ(r.body, "country=" + code + "&app_code=V4207315");
    }
    // Back to US, because the loop below expects en-US as the first field of every body.
    identity()->resetToDefaults();
    platform->setAnswer("getCountry", "US");

    // Anything else is percent-encoded: the value comes back whole and cannot add
    // or override a field, whatever bytes it holds.
    const std::string hostile[] = {
        "a&b", "x=y", "&mac_ip=1&country=zz", "100%", "a b+c", std::string("nul\0here", 8), "line\r\nX-Injected: 1",
        "S\xC3\xA3o", "bad\xC3(\xFF", std::string(70000, 'z'),
    };
    // Each value must come back as one field. Sent raw, "&mac_ip=1&country=zz" would split the
    // body into five pieces. The value with a NUL is built with its length, 3 + 1 + 4 = 8, since a
    // plain literal would end at the NUL.
    for (const std::string& code : hostile) {
        SCOPED_TRACE(code.substr(0, 24));
        const auto r = capture([&] { identity()->onClickADHttp(code); });
        const auto fields = decodeForm(r.body);
        ASSERT_EQ(fields.size(), 3u) << r.body.substr(0, 200);
        EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"country", "en-US"}));
        EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"app_code", "V4207315"}));
        EXPECT_EQ(fields[2].first, "advert_code");
        // Compared inside EXPECT_TRUE, so a mismatch on the 70000-character value does not print
        // both strings.
        EXPECT_TRUE(fields[2].second == code);
        // Only unreserved characters and escapes on the wire.
        EXPECT_EQ(r.body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%=&"),
                  std::string::npos);
    }
}

TEST_F(PromotionWireTest, AnAdvertCodeFromTheServerCannotAddFieldsToTheClick) {
    server.route("/v1/api/advert", Route::text(R"({"data":{"advert_code":"c1&mac_ip=evil&country=zz","ios_id":"store"}})"));
    server.route("/v1/api/click", Route::text("{}"));
    ADRewardVideoManager* feed = ADRewardVideoManager::getInstance();
    feed->onLoadADHttp();
    ASSERT_TRUE(runUntil([&] { return feed->getState() == ADFeedManager::State::Ready; }));
    // The click sends the code the feed kept from the reply, so the & and = in it need the same
    // encoding as a code given directly.
    feed->clickKVAD();
    ASSERT_TRUE(runUntil([&] { return receivedOn("/v1/api/click").size() == 1; }));
    const auto fields = decodeForm(receivedOn("/v1/api/click")[0].body);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].second, "en-US");
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"advert_code", "c1&mac_ip=evil&country=zz"}));
}

TEST_F(PromotionWireTest, WithoutAServerNothingLeavesAndEveryRequestFailsAFrameLater) {
    KVHttpForm::setBaseAddress("");
    // Routed all the same, so an empty log at the end comes from nothing being sent and not from
    // the server having no answer.
    server.route("/v1/api/advert", Route::text(R"({"data":{}})"));
    ADChaYeManager* feed = ADChaYeManager::getInstance();
    KVCheckManager::getInstance()->onCheckHttp();
    feed->onLoadADHttp();
    identity()->onShowADHttp(1);
    // Not answered inside the send.
    EXPECT_EQ(feed->getState(), ADFeedManager::State::Loading);
    // One frame is enough to deliver the failure, and the feed falls back from Loading to Empty.
    frame();
    EXPECT_EQ(feed->getState(), ADFeedManager::State::Empty);
    EXPECT_EQ(curl->getPendingCount(), 0u);
    // The next ask tries again, and fails the same way.
    EXPECT_FALSE(feed->getAdvertIsOk());
    // Asking whether an advert is ready is itself what starts the next load, so the state moves
    // although the answer was no.
    EXPECT_EQ(feed->getState(), ADFeedManager::State::Loading);
    runFor(0.2);
    EXPECT_EQ(feed->getState(), ADFeedManager::State::Empty);
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
