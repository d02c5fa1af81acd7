#pragma once
// The ad services against a real promotion server on 127.0.0.1 (started by the
// test, port 0) through the real libcurl client, with time limits of about a
// second so slow cases end quickly. Frames are stepped as the game does, one of
// 1/60 s at a time, and every frame's wall time is measured: no frame may stall
// while a request hangs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncImageDecoder.h"
#include "engine/CurlHttpClient.h"
#include "engine/Image.h"
#include "support/FrameLoop.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/Sanitizers.h"
#include "support/TestTextures.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/PngBytes.h"

namespace adstest {

using testsupport::LocalHttpServer;
using Route = LocalHttpServer::Route;

constexpr int64_t kSomeTime = 1700000000;  // 2023-11-14
// A frame's own time (see FrameLoop) may not pass 50 ms. The sanitizers run the
// same work several times slower (every memory access is checked) and share the
// machine with the other test processes, so their builds get ten times the budget;
// a frame that waits in a call for a time-out (a second) still shows.
constexpr double kLongestFrameSeconds = testsupport::kUnderAddressSanitizer ? 0.5 : 0.05;

// A w x h PNG of one colour, as a download would bring it.
inline std::string pngBytes(int w, int h, engine::Color4B colour) {
    return pngOf(testsupport::solidPixels(w, h, colour), w, h);
}

inline Route pngRoute(int w, int h, engine::Color4B colour) { return Route::text(pngBytes(w, h, colour), 200, "image/png"); }

// Percent-decoded key=value pairs of a form body, in order.
inline std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body) {
    auto decode = [](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        fields.emplace_back(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

class PromoServerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        ASSERT_TRUE(server.isListening());
        engine::Director::getInstance()->setClock([] { return kSomeTime; });
        curl = std::make_unique<engine::CurlHttpClient>();
        engine::HttpLimits limits;
        limits.connectTimeoutMs = 1000;
        limits.jsonTimeoutMs = 1000;
        limits.pictureTimeoutMs = 1000;
        curl->setLimits(limits);
        engine::HttpClient::setInstance(curl.get());
        KVHttpForm::setBaseAddress(server.url(""));
    }

    void TearDown() override {
        // Nothing may be delivered into the next test.
        curl.reset();
        engine::HttpClient::setInstance(http.get());
        AdsTest::TearDown();
        EXPECT_LT(loop.longestOwnFrame.count(), kLongestFrameSeconds) << "a frame stalled";
    }

    // One frame of game time, its wall time measured (only the test sleeps).
    void frame() { loop.step(); }
    // Frames until `done` holds; false when `seconds` of wall time went by first.
    bool runUntil(const std::function<bool()>& done, double seconds = 5) { return loop.stepUntil(done, seconds); }
    // Frames for a while of wall time, whatever happens.
    void runFor(double seconds) { loop.stepFor(seconds); }
    // Frames until nothing is in flight any more: no transfer, no picture being decoded.
    bool settle(double seconds = 5) {
        return runUntil(
            [this] { return curl->getPendingCount() == 0 && engine::AsyncImageDecoder::pending() == 0; }, seconds);
    }

    // What the server received on a path, in arrival order.
    std::vector<LocalHttpServer::Received> receivedOn(const std::string& path) const {
        std::vector<LocalHttpServer::Received> out;
        for (auto& r : server.received())
            if (r.target == path) out.push_back(r);
        return out;
    }

    // The targets of the GETs the server received (the picture downloads), in arrival order.
    std::vector<std::string> receivedGets() const {
        std::vector<std::string> out;
        for (auto& r : server.received())
            if (r.method == "GET") out.push_back(r.target);
        return out;
    }

    KVADManager* identity() { return KVADManager::getInstance(); }

    // Room for a whole matrix of cases against one server.
    static LocalHttpServer::Options serverOptions() {
        LocalHttpServer::Options o;
        o.maxConnections = 4000;
        o.lifetime = std::chrono::minutes(5);
        return o;
    }

    LocalHttpServer server{serverOptions()};
    std::unique_ptr<engine::CurlHttpClient> curl;
    testsupport::FrameLoop loop;
};

}  // namespace adstest
