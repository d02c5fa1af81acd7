// The bad-reply matrix: every way the promotion server (or the way to it) can go
// wrong, one table per client path. Each case ends with the feeds recovered (the
// next ask loads and reaches Ready), nothing bad in the picture cache, no crash,
// and no frame of the game longer than 50 ms while it lasted.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/KVCheckManager.h"
#include "ads/KVRateUsManager.h"
#include "tests/ads/PromoServerFixture.h"

using namespace adstest;
using State = ADFeedManager::State;

namespace {

// Built on the first call and kept for the whole run, so the managers must stay at the same
// address. startFresh therefore resets them in place and does not replace them.
const std::vector<ADFeedManager*>& feeds() {
    static const std::vector<ADFeedManager*> all{ADBannerManager::getInstance(), ADChaYeManager::getInstance(),
                                                 ADRewardVideoManager::getInstance()};
    return all;
}

// A PNG header that claims 30000 x 30000 pixels, with nothing after it.
std::string hugePngHeader() {
    // The lengths are given by hand because a string built from a plain literal ends at its first
    // NUL, and the chunks below begin with one.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    // Width, then height, each as four bytes with the highest first: 30000 is 0x7530 and becomes
    // 00 00 75 30.
    for (uint32_t side : {30000u, 30000u})
        for (int shift = 24; shift >= 0; shift -= 8) png += char((side >> shift) & 0xFF);
    // Eight bits a channel with alpha makes four bytes a pixel, so a decoder that believed this
    // header would ask for 30000 * 30000 * 4 bytes, about 3.6 GB.
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string("\0\0\0\0", 4);  // CRC, unchecked by the header reader
    return png;
}

// Takes the status first, unlike Route::text. The callers pass a body that would be usable with a
// 200, so the status alone is at fault.
Route withStatus(int status, std::string body, std::string type = "application/json") {
    return Route::text(std::move(body), status, std::move(type));
}

// At a byte a second a body of 100 bytes needs 100 seconds. Data keeps coming all the while, so a
// limit on silence alone would not end the request.
Route trickled(std::string body) {
    Route r = Route::text(std::move(body));
    r.trickleBytes = 1;
    r.trickleEveryMs = 1000;
    return r;
}

// Promises 100000 bytes and sends only the body, so the body has to be much shorter than that for
// the case to mean anything.
Route shortBody(std::string body) {
    Route r = Route::text(std::move(body));
    r.headers.emplace_back("Content-Length", "100000");
    return r;
}

// Announces 104857600 bytes but holds only two, so the client has to judge by the header and not
// by what arrives.
Route hugeLength() {
    Route r = Route::text("{}");
    r.headers.emplace_back("Content-Length", std::to_string(100u << 20));
    return r;
}

// The cut comes after 6 bytes, so the body handed in has to be longer than that; the shortest one
// used here, {"data":{}}, has 11.
Route resetMidBody(std::string body) {
    Route r = Route::text(std::move(body));
    r.resetAfterBytes = 6;
    return r;
}

// Shares the good picture, the good feed replies and the recovery check among the tables below. A
// case is a name for the trace and a function that makes one thing go wrong; the function is run
// only when its turn comes.
class FeedBadReplyTest : public PromoServerTest {
protected:
    struct Case {
        std::string name;
        // Sets the bad answer up: routes, or the address the feeds go to.
        std::function<void()> setUp;
    };

    // The server must be up before a route can be added, so the base goes first. The picture's
    // bytes are kept because the picture cases send them again with a bad status or a broken
    // transfer.
    void SetUp() override {
        PromoServerTest::SetUp();
        good = pngBytes(3, 3, {255, 224, 122, 255});
        server.route("/good.png", Route::text(good, 200, "image/png"));
    }

    // Both feed paths answer the same.
    void feedRoute(const Route& r) {
        server.route("/v1/api/advert", r);
        server.route("/v1/api/advertNew", r);
    }
    // Good ads whose only picture is /good.png.
    void goodFeeds() {
        // All feeds name the same picture URL, which is why a full recovery leaves exactly one
        // entry in the cache. Each reply carries the picture under the member its feeds read:
        // banner_image on one path, advert_image and p_images_arr on the other.
        const std::string pic = server.url("/good.png");
        server.route("/v1/api/advertNew", Route::text(R"({"data":{"advert_id":1,"banner_image":")" + pic + R"("}})"));
        server.route("/v1/api/advert",
                     Route::text(R"({"data":{"advert_id":2,"advert_image":")" + pic + R"(","p_images_arr":[")" + pic +
                                 R"("]}})"));
    }
    // Every feed asks until its ad is Ready.
    void expectRecovered() {
        // The case may have pointed the feeds at a dead address, so the working one is put back
        // before anything is asked.
        KVHttpForm::setBaseAddress(server.url(""));
        goodFeeds();
        bool all = runUntil([] {
            bool ready = true;
            // `ready` stands last so that && cannot skip the calls before it. Asking is what
            // starts a load, so with `ready` in front, a feed behind one that is not yet Ready
            // would not be asked in that frame.
            for (ADFeedManager* feed : feeds()) ready = feed->getAdvertIsOk() && feed->getState() == State::Ready && ready;
            return ready;
        });
        EXPECT_TRUE(all) << "the feeds did not recover";
        EXPECT_EQ(ADIamgeManager::getInstance()->getCount(), 1u);
    }
    // Clears what one case could hand to the next: feed states, cached pictures and the address.
    // Server routes stay, so each case has to set again those it depends on.
    void startFresh() {
        for (ADFeedManager* feed : feeds()) feed->resetToDefaults();
        ADIamgeManager::getInstance()->resetToDefaults();
        KVHttpForm::setBaseAddress(server.url(""));
    }

    std::string good;
};

// --- the feed reply --------------------------------------------------------------------------

TEST_F(FeedBadReplyTest, EveryUnusableFeedReplyLeavesTheFeedsEmptyAndIdle) {
    // A complete reply with an ad in it, so that in the cases using it whole only the status or
    // the transfer is wrong.
    const std::string json = R"({"data":{"advert_id":7,"advert_code":"c","banner_image":"x","p_images_arr":["x"]}})";
    std::string deep = R"({"data":)";
    // About 400 KB in all, well under the 1 MiB cap, so it is the nesting and not the size that
    // has to be refused.
    deep += std::string(200000, '[') + std::string(200000, ']') + "}";
    std::vector<Case> cases;
    // The lambda runs long after this loop has ended, so it holds its own copies of the status and
    // the reply.
    for (int status : {201, 204, 302, 404, 500})
        cases.push_back({"status " + std::to_string(status), [=, this] { feedRoute(withStatus(status, json)); }});
    // The last two bodies sit on either side of the size limit: the brackets are exactly 1048576
    // bytes, while the long name has that many letters plus the JSON around them.
    const std::pair<const char*, std::string> bodies[] = {
        {"html", "<!DOCTYPE html><html><body>Service unavailable</body></html>"},
        {"empty body", ""},
        {"truncated", R"({"data":{"advert_id":7,"advert_co)"},
        {"trailing garbage", json + "garbage"},
        {"text after a NUL", std::string(R"({"data":{}})") + std::string(1, '\0') + "garbage"},
        {"root array", "[]"},
        {"root string", R"("x")"},
        {"root number", "5"},
        {"root null", "null"},
        {"no data", "{}"},
        {"data null", R"({"data":null})"},
        {"data array", R"({"data":[]})"},
        {"data string", R"({"data":"x"})"},
        {"200000 levels deep", deep},
        {"a whole body of brackets", std::string(1u << 20, '[')},
        {"over the 1 MiB cap", R"({"data":{"advert_name":")" + std::string(1u << 20, 'n') + R"("}})"},
    };
    for (const auto& [name, body] : bodies)
        cases.push_back({name, [this, body = body] { feedRoute(Route::text(body)); }});
    cases.push_back({"endless chunked body", [this] { feedRoute(Route::endless("[[[[")); }});
    cases.push_back({"Content-Length of 100 MB", [this] { feedRoute(hugeLength()); }});
    cases.push_back({"body shorter than its length", [this, json] { feedRoute(shortBody(json)); }});
    cases.push_back({"status line never comes", [this] { feedRoute(Route::never()); }});
    cases.push_back({"one byte a second", [this, json] { feedRoute(trickled(json)); }});
    cases.push_back({"reset mid-body", [this, json] { feedRoute(resetMidBody(json)); }});
    cases.push_back({"raw non-HTTP bytes", [this] { feedRoute(Route::raw("SSH-2.0-OpenSSH_9.2\r\n\x01\x02\x03")); }});
    cases.push_back({"closed without a word", [this] { feedRoute(Route::hangUp()); }});
    // Only the address moves to a port nobody listens on. The local server itself keeps running,
    // so expectRecovered can point the feeds back at it.
    cases.push_back({"server stopped", [] {
                         KVHttpForm::setBaseAddress("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()));
                     }});
    // The .invalid ending is reserved and never resolves, so this fails at the name lookup on
    // every machine.
    cases.push_back({"unresolvable host", [] { KVHttpForm::setBaseAddress("http://promo.invalid"); }});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before setUp: two of the cases change the base address, and a reset
        // afterwards would put the good one back.
        startFresh();
        c.setUp();
        // The server's log runs on through all cases, so this marks where the requests of this one
        // begin.
        const size_t gets = server.received().size();
        // The answer is false because nothing is loaded yet, but the question itself sends the
        // feed's request.
        for (ADFeedManager* feed : feeds()) EXPECT_FALSE(feed->getAdvertIsOk());
        // The states below are final only once no request is left. Stopping here also keeps a hung
        // request from spoiling the cases after it.
        ASSERT_TRUE(settle()) << "a request never ended";
        for (ADFeedManager* feed : feeds()) {
            EXPECT_EQ(feed->getState(), State::Empty);
            EXPECT_TRUE(feed->getLoadIdle() && feed->getDownloadIdle());
        }
        // Feed requests are POSTs and picture downloads are GETs, so POSTs alone prove that no
        // picture was fetched on the word of a bad reply.
        for (size_t i = gets; i < server.received().size(); ++i) EXPECT_EQ(server.received()[i].method, "POST");
        EXPECT_EQ(ADIamgeManager::getInstance()->getCount(), 0u);
        expectRecovered();
    }
}

TEST_F(FeedBadReplyTest, OddMembersReadAsTheirDefaultsAndHostileOnesStayContained) {
    struct Odd {
        std::string name;
        std::string data;  // the members of "data"
        int advertId;
        std::string advertCode;
        // Whether the rewarded feed (which needs no picture here) ends Ready;
        // the banner and interstitial feeds, whose picture URL reads as "", end Empty.
        bool rewardReady;
        std::string before = "";  // bytes ahead of the JSON
    };
    // A million bytes leave about 48 KB under the 1 MiB cap, so the reply as a whole is accepted
    // and the long string has to be turned down by itself.
    const std::string mb(1000000, 'm');
    // A list of the wrong type counts as no list, and the rewarded feed still ends Ready. A real
    // list whose entries are unusable leaves it Empty. Numbers are not rounded either: an id of
    // 1.5 reads as 0, while the lowest 32-bit value is kept as it is.
    const Odd cases[] = {
        {"wrong type for every member",
         R"("advert_id":"7","advert_code":5,"advert_name":[],"advert_bag":{},"ios_id":true,"advert_image":7,)"
         R"("banner_image":null,"p_images_arr":"x","l_images_arr":{"a":1})",
         0, "", true},
        {"advert_id too large for 32 bits", R"("advert_id":4294967296,"advert_code":"c")", 0, "c", true},
        {"advert_id a fraction", R"("advert_id":1.5)", 0, "", true},
        {"the smallest advert_id", R"("advert_id":-2147483648)", -2147483648, "", true},
        {"array elements that are not strings", R"("p_images_arr":[1,null,{}])", 0, "", false},
        {"ampersand and equals", R"("advert_code":"a&b=c&mac_ip=1")", 0, "a&b=c&mac_ip=1", true},
        {"NUL", R"("advert_code":"a\u0000b")", 0, std::string("a\0b", 3), true},
        {"CR LF", R"("advert_code":"a\r\nb")", 0, "a\r\nb", true},
        {"a byte order mark before the reply", R"("advert_code":"bom")", 0, "bom", true, "\xEF\xBB\xBF"},
        {"invalid UTF-8", "\"advert_code\":\"\xC3(\xFF\"", 0, "\xC3(\xFF", true},
        {"a 1 MB string", R"("advert_code":")" + mb + "\"", 0, "", true},
        {"a picture URL with a line break", R"("p_images_arr":["http://127.0.0.1/a\r\nX: 1"])", 0, "", false},
        {"a 1 MB picture URL", R"("p_images_arr":["http://127.0.0.1/)" + mb + "\"]", 0, "", false},
    };
    ADRewardVideoManager* rewarded = ADRewardVideoManager::getInstance();
    for (const Odd& c : cases) {
        SCOPED_TRACE(c.name);
        startFresh();
        feedRoute(Route::text(c.before + R"({"data":{)" + c.data + "}}"));
        server.route("/v1/api/click", Route::text("{}"));
        for (ADFeedManager* feed : feeds()) feed->onLoadADHttp();
        ASSERT_TRUE(settle());
        EXPECT_EQ(ADBannerManager::getInstance()->getState(), State::Empty);
        EXPECT_EQ(ADChaYeManager::getInstance()->getState(), State::Empty);
        // Must stop the test on a mismatch, since at(0) below needs an ad to be there.
        ASSERT_EQ(rewarded->getState(), c.rewardReady ? State::Ready : State::Empty);
        if (c.rewardReady) {
            const KVAD_REWARDVIDEO_TYPE& ad = rewarded->getAds().at(0);
            EXPECT_EQ(ad.advert_id, c.advertId);
            // Comparing whole strings also covers what follows a NUL. EXPECT_TRUE prints only the
            // expression on failure, not bytes that may be broken UTF-8.
            EXPECT_TRUE(ad.advert_code == c.advertCode);
            // A tap reports the code whole, in its one field.
            const size_t clicks = receivedOn("/v1/api/click").size();
            rewarded->clickKVAD();
            ASSERT_TRUE(runUntil([&] { return receivedOn("/v1/api/click").size() == clicks + 1; }));
            const auto fields = decodeForm(receivedOn("/v1/api/click").back().body);
            // An unescaped code would break the form apart: a&b=c&mac_ip=1 would turn the three
            // fields into five, with a second mac_ip among them.
            ASSERT_EQ(fields.size(), 3u);
            EXPECT_TRUE(fields[2].second == c.advertCode);
        }
        EXPECT_EQ(ADIamgeManager::getInstance()->getCount(), 0u);
        expectRecovered();
    }
}

// --- the picture reply -------------------------------------------------------------------------

TEST_F(FeedBadReplyTest, EveryBadPictureFailsOrShowsNothingAndIsNeverCached) {
    // Failed means the download was refused or broke off, and the feed ends Empty. ShowsNothing
    // means a 200 reply arrived whole but is no usable picture: the feed ends Ready, with an icon
    // that is present and empty.
    enum class Outcome { Failed, ShowsNothing };
    struct PictureCase {
        std::string name;
        std::string url;  // the icon URL of the ad
        std::function<void()> setUp;
        Outcome outcome;
    };
    const std::string pic = server.url("/bad.png");
    // Both helpers only return a function that will set the route. The cases share /bad.png, so
    // setting routes while the table is built would leave just the last one standing.
    auto serve = [this](Route r) { return [this, r] { server.route("/bad.png", r); }; };
    auto redirectTo = [this](std::string location) {
        return [this, location] { server.route("/bad.png", Route::redirect(location)); };
    };
    std::vector<PictureCase> cases;
    for (int status : {201, 204, 302, 404, 500})
        cases.push_back({"status " + std::to_string(status), pic, serve(withStatus(status, good, "image/png")),
                         Outcome::Failed});
    cases.push_back({"corrupt", pic, serve(Route::text(std::string("\x89PNG\r\n\x1a\n", 8) + "junk", 200, "image/png")),
                     Outcome::ShowsNothing});
    cases.push_back({"empty", pic, serve(Route::text("", 200, "image/png")), Outcome::ShowsNothing});
    cases.push_back({"30000 x 30000 header", pic, serve(Route::text(hugePngHeader(), 200, "image/png")),
                     Outcome::ShowsNothing});
    cases.push_back({"a web page", pic, serve(Route::text("<html></html>", 200, "text/html")), Outcome::ShowsNothing});
    // Each address is tried twice: named by the ad itself, and reached through a redirect from an
    // ordinary http picture. A check on the first URL alone would miss the second way.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x.png", "gopher://127.0.0.1/x",
                            "javascript:alert(1)", "data:image/png;base64,iVBORw0KGgo="}) {
        cases.push_back({std::string("scheme ") + url, url, [] {}, Outcome::Failed});
        cases.push_back({std::string("redirect to ") + url, pic, redirectTo(url), Outcome::Failed});
    }
    cases.push_back({"over-long URL", pic + "?" + std::string(9000, 'q'), [] {}, Outcome::Failed});
    cases.push_back({"endless chunked body", pic, serve(Route::endless(std::string(65536, 'x'), "image/png")),
                     Outcome::Failed});
    cases.push_back({"Content-Length of 100 MB", pic, serve(hugeLength()), Outcome::Failed});
    cases.push_back({"body shorter than its length", pic, serve(shortBody(good)), Outcome::Failed});
    cases.push_back({"status line never comes", pic, serve(Route::never()), Outcome::Failed});
    cases.push_back({"one byte a second", pic, serve(trickled(good)), Outcome::Failed});
    cases.push_back({"reset mid-body", pic, serve(resetMidBody(good)), Outcome::Failed});
    cases.push_back({"raw non-HTTP bytes", pic, serve(Route::raw("\x16\x03\x01\x02\x00 not http")), Outcome::Failed});
    cases.push_back({"server stopped", "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/x.png",
                     [] {}, Outcome::Failed});
    cases.push_back({"unresolvable host", "http://pictures.invalid/x.png", [] {}, Outcome::Failed});

    // One feed is enough here, and this one takes its picture from the single advert_image member.
    ADChaYeManager* feed = ADChaYeManager::getInstance();
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        startFresh();
        c.setUp();
        server.route("/v1/api/advert", Route::text(R"({"data":{"advert_id":5,"advert_image":")" + c.url + R"("}})"));
        feed->onLoadADHttp();
        ASSERT_TRUE(settle()) << "a request never ended";
        if (c.outcome == Outcome::Failed) {
            EXPECT_EQ(feed->getState(), State::Empty);
        } else {
            ASSERT_EQ(feed->getState(), State::Ready);
            // The icon is checked for null first, because the next line looks inside it.
            ASSERT_TRUE(feed->getAds().at(0).icon);
            EXPECT_TRUE(feed->getAds().at(0).icon->empty());
        }
        EXPECT_EQ(ADIamgeManager::getInstance()->getCount(), 0u);
        // The count alone would not tell which URL was stored, so the bad one is also looked up by
        // name.
        EXPECT_EQ(ADIamgeManager::getInstance()->getImage(c.url), nullptr);
        expectRecovered();
    }
}

// --- the reports, whose replies are ignored ------------------------------------------------------

TEST_F(FeedBadReplyTest, NoReplyToAReportChangesAnything) {
    const std::vector<std::pair<std::string, Route>> answers = {
        {"status 500", withStatus(500, "{}")},
        {"html", Route::text("<html>", 200, "text/html")},
        {"endless", Route::endless("x")},
        {"never", Route::never()},
        {"one byte a second", trickled("{}")},
        {"reset", resetMidBody("{\"data\":{}}")},
        {"raw bytes", Route::raw("\x01\x02")},
    };
    // Read before any report goes out, so that a reply which changed the identity would show as a
    // difference.
    const std::string id = identity()->getMac_Ip();
    const std::string region = identity()->getCountry();
    for (const auto& [name, route] : answers) {
        SCOPED_TRACE(name);
        // All six report paths give the same bad answer, and the six calls below send the reports
        // in one go, so the replies also overlap.
        for (const char* path : {"/v1/api/advertSuccess", "/v1/api/click", "/v1/api/setup", "/v1/api/checkCode",
                                 "/v1/api/moreClick", "/v1/api/commentClick"})
            server.route(path, route);
        identity()->onShowADHttp(1);
        identity()->onClickADHttp("c");
        identity()->onSetUpADHttp("");
        KVCheckManager::getInstance()->onCheckHttp();
        KVAppManager::getInstance()->onClickAppHttp();
        KVRateUsManager::getInstance()->onClickRateUsHttp();
        ASSERT_TRUE(settle());
        EXPECT_EQ(identity()->getMac_Ip(), id);
        EXPECT_EQ(identity()->getCountry(), region);
        // No feed is asked in this test, so a state other than Empty could only have come from a
        // report's reply.
        for (ADFeedManager* feed : feeds()) EXPECT_EQ(feed->getState(), State::Empty);
    }
}

}  // namespace
