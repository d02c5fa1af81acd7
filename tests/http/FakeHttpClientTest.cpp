// The in-process fake keeps the real client's delivery rule, so game tests that
// pass on it do not lean on replies arriving inside send().

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CurlHttpClient.h"
#include "engine/Director.h"
#include "engine/FakeHttpClient.h"

using namespace engine;
using Reply = FakeHttpClient::Reply;

namespace {

// Drives FakeHttpClient with real HttpRequest objects and delivers its replies by stepping the
// Director's main loop by hand. The fixture's send() gives each request a callback that copies the
// reply into got together with the frame it arrived in, and frames() moves time on, so a test
// compares got before and after a known number of frames. Two tests at the end need no fixture:
// one runs the URL matcher over a table, the other checks which client HttpClient hands out.
struct Got {
    std::string tag;
    bool succeeded;
    long status;
    std::string body;
    unsigned long frame;
};

class FakeHttpClientTest : public ::testing::Test {
protected:
    // The Director is one object for the whole process, so it is reset after each test. GoogleTest
    // calls this before the fixture's members are destroyed, while fake still exists.
    void TearDown() override { Director::getInstance()->reset(); }

    HttpRequest* send(const std::string& url, const std::string& tag,
                      HttpRequest::Kind kind = HttpRequest::Kind::JSON) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        request->setKind(kind);
        request->setResponseCallback([this](HttpClient*, HttpResponse* r) {
            got.push_back({r->getRequest()->getTag(), r->succeeded(), r->getStatusCode(), r->getBody(),
                           Director::getInstance()->getFrameCount()});
            if (onReply) onReply(r);
        });
        fake.send(request);
        return request;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    }
    unsigned long frame() const { return Director::getInstance()->getFrameCount(); }

    FakeHttpClient fake;
    std::vector<Got> got;
    std::function<void(HttpResponse*)> onReply;
};

TEST_F(FakeHttpClientTest, AnswersByUrlPatternAfterTheDelay) {
    // A pattern must cover the whole URL, so the rule for advert below, with no star at its end,
    // does not also catch advertNew.
    fake.answer("*/v1/api/advertNew", Reply::ok(R"({"data":{"banner_image":"b"}})"));
    fake.answer("*/v1/api/advert", Reply::withStatus(500, "oops"));
    fake.setDelayFrames(3);
    const unsigned long start = frame();
    send("http://promo.test/v1/api/advert", "interstitial");
    send("http://promo.test/v1/api/advertNew", "banner");
    send("http://elsewhere.test/x", "unmatched");
    EXPECT_TRUE(got.empty());
    frames(2);
    EXPECT_TRUE(got.empty());
    frames(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].tag, "interstitial");
    EXPECT_FALSE(got[0].succeeded);
    EXPECT_EQ(got[0].status, 500);
    EXPECT_EQ(got[0].body, "oops");
    EXPECT_EQ(got[1].tag, "banner");
    EXPECT_TRUE(got[1].succeeded);
    EXPECT_EQ(got[1].body, R"({"data":{"banner_image":"b"}})");
    EXPECT_EQ(got[2].tag, "unmatched");  // default: offline
    EXPECT_FALSE(got[2].succeeded);
    EXPECT_EQ(got[2].status, 0);
    for (const Got& g : got) EXPECT_EQ(g.frame, start + 3);
}

TEST_F(FakeHttpClientTest, NeverAnswersInsideSendEvenWithNoDelay) {
    fake.setDelayFrames(0);
    Reply instant = Reply::ok("x");
    // Both the client's delay and the reply's own are zero, so no configured delay can be what
    // keeps got empty after send().
    instant.delayFrames = 0;
    fake.answer("*", instant);
    send("http://a.test/", "a");
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(fake.getPendingCount(), 1u);
    frames(1);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(FakeHttpClientTest, ResponderComesFirstAndPerReplyDelaysReorder) {
    fake.answer("*", Reply::ok("rule"));
    fake.setResponder([](const HttpRequest& r) -> std::optional<Reply> {
        // Returning nullopt hands the request on to the pattern rules, which is how fast gets the
        // body "rule".
        if (r.getTag() != "slow") return std::nullopt;
        Reply reply = Reply::ok("responder");
        reply.delayFrames = 5;
        return reply;
    });
    send("http://a.test/1", "slow");
    send("http://a.test/2", "fast");
    // Five frames are just enough for slow; fast was sent second but has the client's shorter
    // delay, so it comes first.
    frames(5);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].tag, "fast");
    EXPECT_EQ(got[0].body, "rule");
    EXPECT_EQ(got[1].tag, "slow");
    EXPECT_EQ(got[1].body, "responder");
}

TEST_F(FakeHttpClientTest, RecordsRequestsWithTheirBodies) {
    fake.answer("*", Reply::silence());
    // Built by hand because send() sets neither type nor body. This request has no callback, so an
    // empty got speaks only for the picture; the pending count below covers both.
    HttpRequest* post = HttpRequest::create();
    post->setUrl("http://promo.test/v1/api/click");
    post->setRequestType(HttpRequest::Type::POST);
    post->setRequestData("country=other&app_code=A1234567&advert_code=");
    post->setTag("http_clickAD");
    fake.send(post);
    send("http://cdn.test/p.png", "http_downAD", HttpRequest::Kind::PICTURE);
    frames(30);
    EXPECT_TRUE(got.empty());  // silence stays pending
    EXPECT_EQ(fake.getPendingCount(), 2u);
    ASSERT_EQ(fake.getSent().size(), 2u);
    auto clicks = fake.sentMatching("*/v1/api/click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]->getBody(), "country=other&app_code=A1234567&advert_code=");
    EXPECT_EQ(clicks[0]->getTag(), "http_clickAD");
    EXPECT_EQ(fake.sentMatching("*.png")[0]->getRequestType(), HttpRequest::Type::GET);
}

TEST_F(FakeHttpClientTest, BodyCapsApplyByKind) {
    HttpLimits limits;
    limits.jsonMaxBytes = 10;
    limits.pictureMaxBytes = 20;
    fake.setLimits(limits);
    // Fifteen bytes lie between the two caps: over 10 for JSON, which fails with its body dropped,
    // and under 20 for the picture, which succeeds.
    fake.answer("*", Reply::ok(std::string(15, 'x')));
    send("http://a.test/j", "json");
    send("http://a.test/p", "picture", HttpRequest::Kind::PICTURE);
    frames(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].succeeded);
    EXPECT_TRUE(got[0].body.empty());
    EXPECT_TRUE(got[1].succeeded);
}

TEST_F(FakeHttpClientTest, RequestSentFromAReplyWaitsForItsOwnDelay) {
    fake.answer("*", Reply::ok("x"));
    onReply = [this](HttpResponse* r) {
        // Sent while the first reply is being delivered. It must not join that same delivery:
        // after one frame got holds one reply, after the next two.
        if (r->getRequest()->getTag() == "first") send("http://a.test/2", "second");
    };
    send("http://a.test/1", "first");
    frames(1);
    ASSERT_EQ(got.size(), 1u);
    frames(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].frame, got[0].frame + 1);
}

TEST_F(FakeHttpClientTest, ShutdownDropsWhatIsPending) {
    fake.answer("*", Reply::ok("x"));
    WeakPtr<HttpRequest> request = send("http://a.test/1", "a");
    fake.shutdown();
    // A request sent after shutdown() is dropped too, which is why the pending count is 0 and not
    // 1.
    send("http://a.test/2", "b");
    frames(3);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(fake.getPendingCount(), 0u);
    EXPECT_FALSE(request.expired()) << "still recorded for the test to read";
    fake.clearSent();
    EXPECT_TRUE(request.expired());
}

TEST(FakeHttpClientPattern, MatchesTheWholeUrlWithStars) {
    struct Case {
        const char* pattern;
        const char* url;
        bool match;
    } cases[] = {
        {"*/v1/api/advert", "http://h/v1/api/advert", true},
        {"*/v1/api/advert", "http://h/v1/api/advertNew", false},
        {"*/v1/api/advert*", "http://h/v1/api/advertNew", true},
        {"http://h/*.png", "http://h/a/b/c.png", true},
        {"http://h/*.png", "http://h/a.png.txt", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b", "xxaxxbxxc", false},
        {"", "", true},
        {"*", "", true},
        {"exact", "exact", true},
        {"exact", "exactly", false},
    };
    // A star may stand for nothing or run across slashes. The pattern *a*b fails on xxaxxbxxc
    // because the text after the last star must end the URL, and here xxc is left over.
    for (const auto& c : cases)
        EXPECT_EQ(FakeHttpClient::matches(c.pattern, c.url), c.match) << c.pattern << " vs " << c.url;
}

TEST(HttpClientInstance, InstalledClientWinsUntilUninstalled) {
    {
        FakeHttpClient fake;
        HttpClient::setInstance(&fake);
        EXPECT_EQ(HttpClient::getInstance(), &fake);
        // The installed pointer leads to a local object, so it must be taken out before the block
        // ends, or getInstance() would return a dangling pointer.
        HttpClient::setInstance(nullptr);
    }
    HttpClient* real = HttpClient::getInstance();
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(real), nullptr);
    EXPECT_EQ(HttpClient::getInstance(), real);
    HttpClient::destroyDefaultInstance();
    Director::getInstance()->mainLoop(1.0f / 60);  // its frame hook is gone with it
    Director::getInstance()->reset();
}

}  // namespace
