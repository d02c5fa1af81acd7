// The libcurl client against a real server on 127.0.0.1: every request ends in one
// good or failed reply, on the main thread, inside a frame, never inside send(),
// within its time limit, and frames keep stepping meanwhile.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/CurlHttpClient.h"
#include "engine/Director.h"
#include "support/FrameLoop.h"
#include "support/LocalHttpServer.h"

using namespace engine;
using testsupport::LocalHttpServer;
using Route = LocalHttpServer::Route;
using Clock = std::chrono::steady_clock;

namespace {

// A test of this process has sent something (libcurl may be loaded since).
bool& transferSent() {
    // One flag for the whole process, handed out by reference so that sendPrepared() can set it.
    // Nothing clears it between tests, because a library loaded by one test is still mapped when
    // the next one runs; the libcurl loading test reads it to decide whether it can prove
    // anything.
    static bool sent = false;
    return sent;
}

// What the callback saw, copied out while it ran, so a test can check it after the loop has moved
// on without holding the response.
struct Delivery {
    std::string tag;
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string error;
    bool onMainThread = false;
    bool inFrame = false;
    bool inSend = false;
    // Director's frame count when the request was sent and when its reply came. The second must be
    // strictly greater: a request sent in frame 5 may be answered in frame 6 at the earliest.
    unsigned long sentFrame = 0;
    unsigned long frame = 0;
    double seconds = 0;  // from send to delivery
};

// Every request of these tests goes through sendPrepared(), whose callback appends to deliveries.
// A test sends, steps the loop with waitFor() or stepFor(), then checks the recorded entries;
// nothing is expected to arrive while the loop stands still.
class CurlHttpClientTest : public ::testing::Test {
protected:
    // The client goes first, while Director is still in the state the client worked with, and only
    // then is Director reset. A test that already destroyed its client is fine here, since
    // resetting an empty unique_ptr does nothing.
    void TearDown() override {
        client.reset();
        Director::getInstance()->reset();
        // Polling never blocks: no frame may take long, whatever the network does.
        EXPECT_LT(loop.longestFrame.count(), 0.25);
    }

    // Defaults to a JSON GET. The returned raw pointer gives the caller no ownership; the shutdown
    // test wraps it in a WeakPtr to watch when the request goes away.
    HttpRequest* send(const std::string& url, const std::string& tag,
                      HttpRequest::Kind kind = HttpRequest::Kind::JSON,
                      HttpRequest::Type type = HttpRequest::Type::GET) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        request->setKind(kind);
        request->setRequestType(type);
        return sendPrepared(request);
    }

    // Installs its own response callback, so a test that wants to react to a reply sets onReply
    // instead of a callback on the request.
    HttpRequest* sendPrepared(HttpRequest* request) {
        // Set for URLs that will be refused as well. That can only make the loading test skip more
        // often, never run when libcurl may already be there.
        transferSent() = true;
        auto sentAt = Clock::now();
        unsigned long sentFrame = Director::getInstance()->getFrameCount();
        // The send time and frame are captured by value because several requests can be in flight,
        // each needing its own. The capture of this means the callback must not run after the
        // fixture is gone, which resetting the client in TearDown() sees to.
        request->setResponseCallback([this, sentAt, sentFrame](HttpClient* from, HttpResponse* response) {
            EXPECT_EQ(from, client.get());
            Delivery d;
            d.tag = response->getRequest()->getTag();
            d.succeeded = response->succeeded();
            d.status = response->getStatusCode();
            d.body = response->getBody();
            d.error = response->getError();
            d.onMainThread = std::this_thread::get_id() == mainThread;
            d.inFrame = loop.inFrame;
            // True only if the client calls back synchronously from send(). It is read before
            // onReply runs, so a nested send from a handler, which switches the flag on and off
            // again, cannot disturb it.
            d.inSend = inSend;
            d.sentFrame = sentFrame;
            d.frame = Director::getInstance()->getFrameCount();
            d.seconds = std::chrono::duration<double>(Clock::now() - sentAt).count();
            // Recorded before onReply, because that handler may throw, shut the client down or
            // send again; the delivery has to count in all three cases.
            deliveries.push_back(d);
            if (onReply) onReply(response);
        });
        inSend = true;
        client->send(request);
        inSend = false;
        return request;
    }

    // Counts all deliveries since the test began, not new ones: after waitFor(1, ...) the next
    // reply is awaited with waitFor(2, ...). It is also satisfied by too many, so tests that care
    // check the exact size afterwards.
    bool waitFor(size_t count, double seconds) {
        return loop.stepUntil([&] { return deliveries.size() >= count; }, seconds);
    }

    // The rules every delivery keeps.
    static void expectDeliveredProperly(const Delivery& d) {
        EXPECT_TRUE(d.onMainThread);
        EXPECT_TRUE(d.inFrame);
        EXPECT_FALSE(d.inSend);
        EXPECT_GT(d.frame, d.sentFrame);
    }

    // Declared ahead of client and therefore destroyed after it, so the server outlives the
    // client's connections.
    LocalHttpServer server;
    std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>();
    testsupport::FrameLoop loop;
    std::vector<Delivery> deliveries;
    // Optional hook, run inside the response callback for every delivery of the test; handlers
    // that care about one request filter by its tag.
    std::function<void(HttpResponse*)> onReply;
    bool inSend = false;
    // Taken while the fixture is constructed, which happens on the thread that later runs the test
    // body and steps the loop.
    std::thread::id mainThread = std::this_thread::get_id();
};

// --- one request, one reply --------------------------------------------------

struct ReplyCase {
    const char* name = "";
    std::vector<std::pair<std::string, Route>> routes = {};  // the request goes to the first path
    HttpRequest::Kind kind = HttpRequest::Kind::JSON;
    // Edits a default HttpLimits before the request is sent; left empty, the case runs with the
    // defaults.
    std::function<void(HttpLimits&)> limits = {};
    // The defaults from here on describe a transport failure: no success, status unchecked, empty
    // body, some error text. A case names just what differs, so one with routes alone expects
    // exactly that failure.
    bool succeeded = false;
    long status = -1;              // -1: not checked (a transport failure)
    std::string body = {};         // expected body of a reply that keeps one
    bool bodyKept = false;
    std::string errorContains = {};
    // A lower bound proves that a timeout really ran: a request that failed at once for another
    // reason would come in under it.
    double minSeconds = 0;
    double maxSeconds = 5;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failure would
// show the struct's raw bytes instead of the case name.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

std::string bytes(size_t n) { return std::string(n, 'x'); }

// A chunked reply declares no length up front, so the client can only notice an oversized body by
// counting what arrives.
Route chunked(std::string body) {
    Route r = Route::text(std::move(body));
    r.chunked = true;
    return r;
}

// The sending time follows from the arguments: 20 bytes, 2 per step, every 40 ms is 10 steps,
// about 0.4 s at 50 bytes per second.
Route trickle(size_t length, size_t bytesPerStep, int everyMs) {
    Route r = Route::text(bytes(length));
    r.trickleBytes = bytesPerStep;
    r.trickleEveryMs = everyMs;
    return r;
}

std::vector<ReplyCase> replyCases() {
    const std::string json = R"({"data":{"advert_id":7,"advert_code":"c"}})";
    const std::string html = "<!DOCTYPE html><html><body>Service unavailable</body></html>";
    const size_t MiB = 1u << 20;
    std::vector<ReplyCase> cases;
    auto add = [&](ReplyCase c) { cases.push_back(std::move(c)); };

    add({.name = "GoodJson", .routes = {{"/v1/api/advert", Route::text(json)}},
         .succeeded = true, .status = 200, .body = json, .bodyKept = true});
    // Success covers more than status 200.
    add({.name = "Created201IsSuccess", .routes = {{"/a", Route::text(json, 201)}},
         .succeeded = true, .status = 201, .body = json, .bodyKept = true});
    // A failed status is still a complete reply: succeeded is false, yet the status and body reach
    // the handler.
    add({.name = "NotFoundKeepsStatusAndBody", .routes = {{"/a", Route::text("missing", 404, "text/plain")}},
         .succeeded = false, .status = 404, .body = "missing", .bodyKept = true});
    add({.name = "ServerErrorKeepsStatusAndBody", .routes = {{"/a", Route::text(json, 500)}},
         .succeeded = false, .status = 500, .body = json, .bodyKept = true});
    // The client only transports; the game's JSON reading rejects this body.
    add({.name = "HtmlInsteadOfJson", .routes = {{"/a", Route::text(html, 200, "text/html")}},
         .succeeded = true, .status = 200, .body = html, .bodyKept = true});

    // The cap is inclusive. 1,048,576 bytes pass, and the next two cases go one byte over, once
    // with a declared length and once without.
    add({.name = "JsonExactlyAtTheCap", .routes = {{"/a", Route::text(bytes(MiB))}},
         .succeeded = true, .status = 200, .body = bytes(MiB), .bodyKept = true});
    // The error text tells the two checks apart: "declared" comes from the length in the headers,
    // "cap" from counting the received body.
    add({.name = "JsonOverTheCapByContentLength", .routes = {{"/a", Route::text(bytes(MiB + 1))}},
         .errorContains = "declared"});
    add({.name = "JsonOverTheCapChunked", .routes = {{"/a", chunked(bytes(MiB + 1))}},
         .errorContains = "cap"});
    {
        // Declared huge but nothing sent: only the header check can catch it early.
        Route liar = Route::text("x");
        // 50 MiB is far above the 8 MiB picture cap, while the route's real body is a single byte,
        // so counting could not trigger the refusal.
        liar.headers.emplace_back("Content-Length", std::to_string(50 * MiB));
        add({.name = "HugeDeclaredLengthRefusedAtTheHeaders", .routes = {{"/a", liar}},
             .kind = HttpRequest::Kind::PICTURE, .errorContains = "declared"});
    }
    // 2 MiB lies between the JSON cap of 1 MiB and the picture cap of 8 MiB, so it passes only if
    // the request's kind selects the limit.
    add({.name = "PictureMayBeLargerThanJson", .routes = {{"/p.png", Route::text(bytes(2 * MiB), 200, "image/png")}},
         .kind = HttpRequest::Kind::PICTURE, .succeeded = true, .status = 200, .body = bytes(2 * MiB),
         .bodyKept = true});
    // One byte over a cap lowered to 1000, sent chunked so that the counting check has to catch
    // it.
    add({.name = "PictureCapIsASetting", .routes = {{"/p.png", chunked(bytes(1001))}},
         .kind = HttpRequest::Kind::PICTURE, .limits = [](HttpLimits& l) { l.pictureMaxBytes = 1000; },
         .errorContains = "cap"});

    // The limit is 1 s; the window of 0.8 to 4 s leaves room for timer granularity and a busy
    // machine.
    add({.name = "NeverAnswersTimesOut", .routes = {{"/a", Route::never()}},
         .limits = [](HttpLimits& l) { l.jsonTimeoutMs = 1000; }, .minSeconds = 0.8, .maxSeconds = 4});
    // The JSON limit is raised to 20 s so that using it by mistake shows: the reply would then
    // miss the 4 s bound.
    add({.name = "PictureUsesItsOwnTimeout", .routes = {{"/p.png", Route::never()}},
         .kind = HttpRequest::Kind::PICTURE,
         .limits = [](HttpLimits& l) { l.jsonTimeoutMs = 20'000; l.pictureTimeoutMs = 1000; },
         .minSeconds = 0.8, .maxSeconds = 4});
    // One byte every 100 ms is 10 bytes per second, under the floor of 50. The whole body would
    // take 40 s and the total timeout is 20 s, so only the low-speed rule can end this within 5 s.
    add({.name = "SlowTrickleAborts", .routes = {{"/a", trickle(400, 1, 100)}},
         .limits = [](HttpLimits& l) { l.lowSpeedBytesPerSecond = 50; l.lowSpeedSeconds = 1; l.jsonTimeoutMs = 20'000; },
         .minSeconds = 0.8, .maxSeconds = 5});
    // About 50 bytes per second against a floor of 1: slow delivery alone must not abort a
    // transfer that keeps moving.
    add({.name = "SlowButSteadyTrickleFinishes", .routes = {{"/a", trickle(20, 2, 40)}},
         .limits = [](HttpLimits& l) { l.lowSpeedBytesPerSecond = 1; l.lowSpeedSeconds = 1; },
         .succeeded = true, .status = 200, .body = bytes(20), .bodyKept = true});
    // No status line ever arrived, so the status is checked to be 0 rather than left unchecked.
    add({.name = "ClosedWithoutAnswer", .routes = {{"/a", Route::hangUp()}}, .status = 0});

    // Exactly the default limit of three hops: /r3 to /r2, /r2 to /r1, /r1 to /final.
    add({.name = "ThreeRedirectsAreFollowed",
         .routes = {{"/r3", Route::redirect("/r2")}, {"/r2", Route::redirect("/r1")},
                    {"/r1", Route::redirect("/final")}, {"/final", Route::text(json)}},
         .succeeded = true, .status = 200, .body = json, .bodyKept = true});
    // The same chain with one more hop in front. The step from /r1 to /final would be the fourth,
    // so the request fails and no redirect body is passed on.
    add({.name = "FourRedirectsFail",
         .routes = {{"/r4", Route::redirect("/r3")}, {"/r3", Route::redirect("/r2")},
                    {"/r2", Route::redirect("/r1")}, {"/r1", Route::redirect("/final")},
                    {"/final", Route::text(json)}}});
    // The scheme rule holds for redirect targets as well as for the first URL; the expected empty
    // body shows that no local file was read into the reply.
    add({.name = "RedirectToFileRefused", .routes = {{"/a", Route::redirect("file:///etc/hostname")}}});
    return cases;
}

class CurlReplyTest : public CurlHttpClientTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(CurlReplyTest, EndsInOneReplyOnTheMainThread) {
    const ReplyCase& c = GetParam();
    ASSERT_TRUE(server.isListening());
    for (const auto& [path, route] : c.routes) server.route(path, route);
    HttpLimits limits;
    if (c.limits) c.limits(limits);
    // Set before the send, so that the case's limits are in force for its request.
    client->setLimits(limits);

    send(server.url(c.routes.front().first), c.name, c.kind);
    EXPECT_TRUE(deliveries.empty());
    // Waits a second longer than the case allows, so a late reply is reported as too slow by the
    // time check below and not as missing.
    ASSERT_TRUE(waitFor(1, c.maxSeconds + 1)) << "no reply";
    loop.stepFor(0.05);  // and only one
    ASSERT_EQ(deliveries.size(), 1u);

    const Delivery& d = deliveries[0];
    expectDeliveredProperly(d);
    EXPECT_EQ(d.tag, c.name);
    EXPECT_EQ(d.succeeded, c.succeeded) << d.error;
    if (c.status >= 0) {
        EXPECT_EQ(d.status, c.status);
    }
    if (c.bodyKept) {
        // Compared inside EXPECT_TRUE on purpose: EXPECT_EQ would print both strings on failure,
        // and these can be 2 MiB long. The sizes are enough to see what went wrong.
        EXPECT_TRUE(d.body == c.body) << "body of " << d.body.size() << " bytes, expected " << c.body.size();
    } else {
        EXPECT_TRUE(d.body.empty()) << d.body.size();
    }
    // Error text is demanded only where no status is checked. Failures such as 404 are identified
    // by their status, so their text is left open.
    if (!c.succeeded && c.status < 0) {
        EXPECT_FALSE(d.error.empty());
    }
    if (!c.errorContains.empty()) {
        EXPECT_NE(d.error.find(c.errorContains), std::string::npos) << d.error;
    }
    EXPECT_GE(d.seconds, c.minSeconds);
    EXPECT_LE(d.seconds, c.maxSeconds);
    EXPECT_GT(loop.frames, 1);
    // A delivered request must have left the client's count, or it would look in flight forever.
    EXPECT_EQ(client->getPendingCount(), 0u);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Replies, CurlReplyTest, ::testing::ValuesIn(replyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- requests that never reach a server ----------------------------------------

TEST_F(CurlHttpClientTest, RefusedAndForeignUrlsFailInALaterFrame) {
    // The first entry is a well-formed URL on a closed port, so it fails while connecting; the
    // others are bad URLs. "FILE" shows that upper case does not slip past the scheme check, the
    // explicit length 20 keeps the NUL byte and the "b" after it inside the string, and the
    // over-long one exceeds the limit by its 17-byte prefix.
    const std::vector<std::pair<std::string, std::string>> urls = {
        {"refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/v1/api/advert"},
        {"file", "file:///etc/hostname"},
        {"FILE", "FILE:///etc/hostname"},
        {"ftp", "ftp://127.0.0.1/x"},
        {"no scheme", "127.0.0.1/x"},
        {"empty", ""},
        {"gopher", "gopher://127.0.0.1/x"},
        {"javascript", "javascript:alert(1)"},
        {"data", "data:image/png;base64,iVBORw0KGgo="},
        {"line break", "http://127.0.0.1:" + std::to_string(server.port()) + "/a\r\nX-Injected: 1"},
        {"nul", std::string("http://127.0.0.1/a\0b", 20)},
        {"space", "http://127.0.0.1/a b"},
        {"over-long", "http://127.0.0.1/" + std::string(HttpRequest::kMaxUrlLength, 'a')},
    };
    // Everything is sent before a single frame is stepped, so an instant failure delivered from
    // send() would show in the check that follows.
    for (const auto& [tag, url] : urls) send(url, tag);
    EXPECT_TRUE(deliveries.empty());
    ASSERT_TRUE(waitFor(urls.size(), 5));
    loop.stepFor(0.05);
    ASSERT_EQ(deliveries.size(), urls.size());
    for (const Delivery& d : deliveries) {
        SCOPED_TRACE(d.tag);
        expectDeliveredProperly(d);
        EXPECT_FALSE(d.succeeded);
        EXPECT_EQ(d.status, 0);
        EXPECT_FALSE(d.error.empty());
    }
    // None of them reached the server, not even the one aimed at it.
    EXPECT_TRUE(server.received().empty());
}

// Pads the 10-byte prefix to exactly kMaxUrlLength, which is still accepted; appending one byte is
// not. An empty string from whyNotFetchable() means the URL may be fetched, anything else is the
// reason it may not.
TEST(HttpRequestUrl, TheLongestFetchableUrlAndOneByteMore) {
    std::string url = "https://a/";
    url += std::string(HttpRequest::kMaxUrlLength - url.size(), 'b');
    EXPECT_EQ(HttpRequest::whyNotFetchable(url), "");
    // Schemes compare without regard to case, but the match must be whole: "httpx" below begins
    // with "http" and is still refused.
    EXPECT_EQ(HttpRequest::whyNotFetchable("HTTP://a/"), "");
    EXPECT_NE(HttpRequest::whyNotFetchable(url + "b"), "");
    EXPECT_NE(HttpRequest::whyNotFetchable("http://a/\x7F"), "");
    EXPECT_NE(HttpRequest::whyNotFetchable("http://a/\t"), "");
    EXPECT_NE(HttpRequest::whyNotFetchable("httpx://a/"), "");
}

// A "%" stays only when two hex digits follow. "%41" is kept, while "%4" and "%zz" have their "%"
// turned into "%25", giving "%254" and "%25zz". Bytes outside ASCII are escaped one by one, so the
// two bytes C3 A3 become "%C3%A3".
TEST(HttpRequestUrl, EncodingEscapesWhatAUrlMayNotHoldAndKeepsTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        // Everything a URL allows stays, escapes included.
        {"https://h.example:8443/a-b_c.d~e/f?g=h&i=j;k,l+m*n!o$p'q(r)s@t[u]#v",
         "https://h.example:8443/a-b_c.d~e/f?g=h&i=j;k,l+m*n!o$p'q(r)s@t[u]#v"},
        {"http://h/%41%2f%7E", "http://h/%41%2f%7E"},
        // What it does not: each byte on its own, a lone "%" too.
        {"http://h/<a>\"b\"{c}|d^e`f\\g", "http://h/%3Ca%3E%22b%22%7Bc%7D%7Cd%5Ee%60f%5Cg"},
        {"http://h/a b", "http://h/a%20b"},
        {"http://h/S\xC3\xA3o.png", "http://h/S%C3%A3o.png"},
        {"http://h/\xFF\x80", "http://h/%FF%80"},
        {"http://h/100%", "http://h/100%25"},
        {"http://h/%4", "http://h/%254"},
        {"http://h/%zz", "http://h/%25zz"},
        {"", ""},
    };
    for (const auto& [raw, wire] : cases) {
        EXPECT_EQ(HttpRequest::encodeUrl(raw), wire) << raw;
        // The empty URL encodes to itself but is not fetchable, so it is left out of this second
        // check.
        if (!raw.empty()) {
            EXPECT_EQ(HttpRequest::whyNotFetchable(HttpRequest::encodeUrl(raw)), "") << raw;
        }
    }
    // Control bytes are left in place, so the URL is still refused.
    for (const char* raw : {"http://h/a\tb", "http://h/a\r\nX-Injected: 1", "http://h/\x7F", "http://h/\x01"}) {
        // Escaping a line break as "%0D%0A" would make such a URL look acceptable; leaving it raw
        // lets whyNotFetchable() turn it down.
        EXPECT_NE(HttpRequest::whyNotFetchable(HttpRequest::encodeUrl(raw)), "") << raw;
    }
}

// --- what goes on the wire -----------------------------------------------------

bool libcurlLoaded() {
    // Linux lists every library mapped into the process here. If the file cannot be opened the
    // loop body never runs and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

// A run that fetches nothing never loads libcurl (nor the TLS libraries behind
// it): the client loads it with its first transfer.
TEST_F(CurlHttpClientTest, LibcurlIsLoadedWithTheFirstTransferOnly) {
    // A loaded library cannot be told from one loaded just now, so this test proves something only
    // when no earlier test in the process has sent a request.
    if (transferSent()) GTEST_SKIP() << "an earlier test in this process loaded libcurl";
    EXPECT_FALSE(libcurlLoaded()) << "loaded with the client";
    // Idle frames poll the client too, and polling with nothing to fetch must not trigger the
    // load.
    for (int i = 0; i < 3; ++i) loop.step();
    EXPECT_FALSE(libcurlLoaded()) << "loaded before anything was fetched";
    server.route("/first", Route::text("hello"));
    send(server.url("/first"), "first");
    ASSERT_TRUE(waitFor(1, 5));
    EXPECT_TRUE(deliveries[0].succeeded) << deliveries[0].error;
    EXPECT_EQ(deliveries[0].body, "hello");
    EXPECT_TRUE(libcurlLoaded());
}

TEST_F(CurlHttpClientTest, PostSendsPercentEncodedFormFields) {
    server.route("/v1/api/advert", Route::text("{}"));
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/v1/api/advert"));
    request->setRequestType(HttpRequest::Type::POST);
    request->addFormField("country", "en-US");
    request->addFormField("name", "a b&c=d+e");
    request->addFormField("city", "S\xC3\xA3o Paulo/100%");
    request->addFormField("empty", "");
    request->addFormField("long", std::string(3000, 'z'));  // big enough for curl to think of "Expect"
    sendPrepared(request);
    ASSERT_TRUE(waitFor(1, 5));
    EXPECT_TRUE(deliveries[0].succeeded) << deliveries[0].error;

    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/v1/api/advert");
    // Fields go out in the order they were added. A space becomes "%20", not "+", and a real "+"
    // becomes "%2B", so the two cannot be confused; "&" and "=" inside a value are escaped so they
    // do not split it, and an empty value keeps its "empty=".
    EXPECT_EQ(received[0].body, "country=en-US&name=a%20b%26c%3Dd%2Be&city=S%C3%A3o%20Paulo%2F100%25&empty=&long=" +
                                    std::string(3000, 'z'));
    EXPECT_EQ(received[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].header("Expect"), "");
    EXPECT_EQ(received[0].header("Cookie"), "");
}

TEST_F(CurlHttpClientTest, RawBodyIsSentAsItStandsAndGetSendsNone) {
    server.route("/v1/api/checkCode", Route::text("{}"));
    server.route("/pic.png", Route::text("png", 200, "image/png"));
    HttpRequest* post = HttpRequest::create();
    post->setUrl(server.url("/v1/api/checkCode"));
    post->setRequestType(HttpRequest::Type::POST);
    // Already a finished form body: its "&" and "=" must arrive unescaped, unlike those inside
    // values given to addFormField().
    post->setRequestData("app_code=A1234567&app_bag=com.example.salon");
    sendPrepared(post);
    send(server.url("/pic.png?v=2"), "http_downAD", HttpRequest::Kind::PICTURE);
    ASSERT_TRUE(waitFor(2, 5));

    auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    // Both requests are in flight together and may reach the server in either order. Sorting by
    // method, descending, puts POST at index 0 and GET at 1.
    std::sort(received.begin(), received.end(), [](const auto& a, const auto& b) { return a.method > b.method; });
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, "app_code=A1234567&app_bag=com.example.salon");
    EXPECT_EQ(received[1].method, "GET");
    EXPECT_EQ(received[1].target, "/pic.png?v=2");
    EXPECT_EQ(received[1].body, "");
}

TEST_F(CurlHttpClientTest, CookiesAreNeverSentBack) {
    // A server that sets a cookie on a redirect and on a reply: neither the followed
    // request nor a later one may carry it.
    Route login = Route::redirect("/after");
    login.headers.emplace_back("Set-Cookie", "session=abc; Path=/");
    Route after = Route::text("{}");
    after.headers.emplace_back("Set-Cookie", "seen=1; Path=/");
    server.route("/login", login);
    server.route("/after", after);
    send(server.url("/login"), "login");
    ASSERT_TRUE(waitFor(1, 5));
    EXPECT_TRUE(deliveries[0].succeeded) << deliveries[0].error;
    send(server.url("/after"), "again");
    ASSERT_TRUE(waitFor(2, 5));

    auto received = server.received();
    // Two sends make three requests: /login, the followed /after, and the second /after.
    ASSERT_EQ(received.size(), 3u);
    for (const auto& r : received) {
        SCOPED_TRACE(r.target);
        EXPECT_EQ(r.header("Cookie"), "");
    }
}

// Other tests here lean on these defaults, for instance the bodies of exactly 1 MiB and the chains
// of three and four redirects, so a changed default calls for new numbers there.
TEST(HttpLimitsTest, DefaultsAreTheGameLimits) {
    const HttpLimits l;
    EXPECT_EQ(l.connectTimeoutMs, 10'000);
    EXPECT_EQ(l.timeoutMsFor(HttpRequest::Kind::JSON), 30'000);
    EXPECT_EQ(l.timeoutMsFor(HttpRequest::Kind::PICTURE), 60'000);
    EXPECT_EQ(l.lowSpeedBytesPerSecond, 1);
    EXPECT_EQ(l.lowSpeedSeconds, 15);
    EXPECT_EQ(l.maxRedirects, 3);
    EXPECT_EQ(l.maxBytesFor(HttpRequest::Kind::JSON), size_t(1) << 20);
    EXPECT_EQ(l.maxBytesFor(HttpRequest::Kind::PICTURE), size_t(8) << 20);
}

// --- several at once, and handlers that send -------------------------------------

TEST_F(CurlHttpClientTest, RepliesArriveInCompletionOrder) {
    auto delayed = [](const std::string& body, int ms) {
        Route r = Route::text(body);
        r.delayMs = ms;
        return r;
    };
    server.route("/slow", delayed("slow", 600));
    server.route("/mid", delayed("mid", 300));
    server.route("/fast", delayed("fast", 0));
    // Sent slowest first, so completion order is the exact reverse of send order and delivering in
    // send order would fail.
    send(server.url("/slow"), "slow");
    send(server.url("/mid"), "mid");
    send(server.url("/fast"), "fast");
    EXPECT_EQ(client->getPendingCount(), 3u);
    ASSERT_TRUE(waitFor(3, 5));
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_EQ(deliveries[0].tag, "fast");
    EXPECT_EQ(deliveries[1].tag, "mid");
    EXPECT_EQ(deliveries[2].tag, "slow");
    for (const Delivery& d : deliveries) {
        SCOPED_TRACE(d.tag);
        expectDeliveredProperly(d);
        EXPECT_EQ(d.body, d.tag);
    }
    // The slow one was in flight across many frames.
    EXPECT_GT(deliveries[2].frame - deliveries[0].frame, 10u);
}

TEST_F(CurlHttpClientTest, HandlerMaySendFromInsideAReply) {
    server.route("/first", Route::text("1"));
    server.route("/second", Route::text("2"));
    onReply = [this](HttpResponse* response) {
        // onReply runs for the replies to the nested requests too; without this check each of them
        // would send two more, without end.
        if (response->getRequest()->getTag() != "first") return;
        send(server.url("/second"), "second");
        send("file:///etc/passwd", "refused");  // an instant failure waits for a later poll
    };
    send(server.url("/first"), "first");
    ASSERT_TRUE(waitFor(3, 5));
    ASSERT_EQ(deliveries[0].tag, "first");
    // Which of the two nested requests ends first is not fixed, so both get the same checks, and
    // the last line looks for "second" at either place.
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(deliveries[i].tag);
        expectDeliveredProperly(deliveries[i]);
        EXPECT_GT(deliveries[i].frame, deliveries[0].frame);
    }
    EXPECT_TRUE(deliveries[1].tag == "second" ? deliveries[1].succeeded : deliveries[2].succeeded);
}

// The throwing request fails at once, so its handler runs ahead of the server's reply. The
// exception must not leave the frame loop, and the other request must still be answered.
TEST_F(CurlHttpClientTest, ThrowingHandlerStaysInsideTheClient) {
    server.route("/a", Route::text("a"));
    onReply = [](HttpResponse* response) {
        if (response->getRequest()->getTag() == "throws") throw std::runtime_error("bad reply");
    };
    send("file:///x", "throws");
    send(server.url("/a"), "after");
    EXPECT_NO_THROW(waitFor(2, 5));
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].tag, "after");
}

// --- shutdown ------------------------------------------------------------------------

TEST_F(CurlHttpClientTest, ShutdownAbortsEverythingAndDeliversNothing) {
    Route slow = Route::text("late");
    slow.delayMs = 200;
    server.route("/slow", slow);
    server.route("/never", Route::never());
    server.route("/trickle", trickle(100, 1, 20));
    // One request for each state: a delayed answer, no answer, a body still arriving, and an
    // instant failure waiting for its poll. The weak pointers keep none of them alive.
    WeakPtr<HttpRequest> held[] = {send(server.url("/slow"), "slow"), send(server.url("/never"), "never"),
                                   send(server.url("/trickle"), "trickle"), send("file:///etc/hostname", "file")};
    client->shutdown();  // before any poll: even the instant failure stays undelivered
    EXPECT_TRUE(client->isShutDown());
    EXPECT_EQ(client->getPendingCount(), 0u);
    // Sending after shutdown is allowed and simply brings no reply.
    send(server.url("/slow"), "after shutdown");
    // Well past the 200 ms delay, so a reply that survived the shutdown would have turned up by
    // now.
    loop.stepFor(0.6);
    EXPECT_TRUE(deliveries.empty());
    for (auto& weak : held) EXPECT_TRUE(weak.expired()) << "the client let go of its requests";
}

TEST_F(CurlHttpClientTest, ShutdownMidFlightAfterFramesHaveRun) {
    Route slow = Route::text("late");
    slow.delayMs = 300;
    server.route("/slow", slow);
    server.route("/never", Route::never());
    send(server.url("/slow"), "slow");
    send(server.url("/never"), "never");
    // Waits for the server to have seen both requests, so the client is destroyed with open
    // transfers and not with requests it has yet to start.
    ASSERT_TRUE(loop.stepUntil([&] { return server.received().size() == 2; }, 5));  // both are on the wire
    client.reset();  // the destructor shuts down too
    loop.stepFor(0.6);
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(CurlHttpClientTest, ShutdownFromAHandlerStopsTheRestOfTheBatch) {
    // Shuts the client down while it is delivering. The second failure is ready in the same batch,
    // so the client has to notice the shutdown after each callback returns instead of finishing
    // its list.
    onReply = [this](HttpResponse*) { client->shutdown(); };
    send("file:///a", "first");
    send("file:///b", "second");  // both fail in the same poll
    loop.stepFor(0.1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].tag, "first");
}

}  // namespace
