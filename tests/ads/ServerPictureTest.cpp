// A promotion server's pictures never hold up a frame: big ones are decoded off
// the main thread, and one with more pixels than four window areas is refused from
// its header. Against a real server on 127.0.0.1, every picture slot of the three
// feeds served the same big picture.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/AsyncImageDecoder.h"
#include "tests/ads/PromoServerFixture.h"

using namespace adstest;
using State = ADFeedManager::State;

namespace {

// What a frame may cost the main thread for the pictures coming in.
constexpr double kFrameBudgetSeconds = 0.016;

class ServerPictureTest : public PromoServerTest {
protected:
    // Every slot of every feed gets the picture at `path`: the interstitial's icon,
    // three portraits and three landscapes (the rewarded feed takes the first
    // portrait), and the banner.
    void serveEverywhere(const std::string& path, const std::string& png) {
        server.route(path, Route::text(png, 200, "image/png"));
        const std::string url = "\"" + server.url(path) + "\"";
        const std::string three = "[" + url + "," + url + "," + url + "]";
        server.route("/v1/api/advert", Route::text(R"({"data":{"advert_id":9,"advert_image":)" + url +
                                                   R"(,"p_images_arr":)" + three + R"(,"l_images_arr":)" + three + "}}"));
        server.route("/v1/api/advertNew", Route::text(R"({"data":{"advert_id":8,"banner_image":)" + url + "}}"));
    }
    static std::vector<ADFeedManager*> feeds() {
        return {ADBannerManager::getInstance(), ADChaYeManager::getInstance(), ADRewardVideoManager::getInstance()};
    }
    // Loads the three feeds and runs frames until each is Ready with every picture in.
    bool loadAll() {
        engine::AsyncImageDecoder::resetStats();
        for (ADFeedManager* feed : feeds()) feed->onLoadADHttp();
        return runUntil(
            [] {
                for (ADFeedManager* feed : feeds())
                    if (feed->getState() != State::Ready) return false;
                return true;
            },
            60);
    }
    // Every picture of the three feeds.
    static std::vector<engine::Image*> pictures() {
        std::vector<engine::Image*> all;
        for (const auto& ad : ADChaYeManager::getInstance()->getAds()) {
            all.push_back(ad.icon.get());
            for (const auto& p : ad.portraitImages) all.push_back(p.get());
            for (const auto& p : ad.landscapeImages) all.push_back(p.get());
        }
        for (const auto& ad : ADBannerManager::getInstance()->getAds())
            for (const auto& p : ad.images) all.push_back(p.get());
        for (const auto& ad : ADRewardVideoManager::getInstance()->getAds())
            for (const auto& p : ad.images) all.push_back(p.get());
        return all;
    }
    // How long the decoder takes for these bytes, here, on this thread.
    static double decodeSeconds(const std::string& png, int* w = nullptr) {
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        {
            engine::RefPtr<engine::Image> image(engine::Image::create());
            image->initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size());
            if (w) *w = image->getWidth();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        // Its pixels go now, not in the first frame measured.
        engine::AutoreleasePool::instance().drain();
        return seconds;
    }
    void report(const char* what) const {
        std::printf("%s: worst frame %.1f ms (own %.1f ms) over %d frames; main thread on pictures at most %.2f ms\n",
                    what, loop.longestFrame.count() * 1000, loop.longestOwnFrame.count() * 1000, loop.frames,
                    engine::AsyncImageDecoder::longestMainThreadSeconds() * 1000);
    }
};

// 4096 x 4096 passes the decoder's own caps (4096 a side, 16 Mpx) and compresses to
// some 70 KB, but holds more than four window areas: each slot's picture is refused
// from its header, so nothing decodes it, here or elsewhere.
TEST_F(ServerPictureTest, AHugePictureInEverySlotIsRefusedWithoutDecoding) {
    const std::string png = pngBytes(4096, 4096, {127, 220, 196, 255});
    ASSERT_LT(png.size(), size_t(200 * 1024));
    std::printf("4096 x 4096: %zu bytes, %.0f ms to decode on one thread\n", png.size(), decodeSeconds(png) * 1000);
    serveEverywhere("/huge.png", png);
    ASSERT_TRUE(loadAll());
    report("4096 x 4096 in every slot");
    const std::vector<engine::Image*> all = pictures();
    ASSERT_EQ(all.size(), 9u);
    for (engine::Image* picture : all) {
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->empty());
    }
    EXPECT_EQ(receivedOn("/huge.png").size(), 9u) << "a refused picture is not cached";
    EXPECT_LT(engine::AsyncImageDecoder::longestMainThreadSeconds(), kFrameBudgetSeconds);
}

// Four window areas exactly (1536 x 2048 in 768 x 1024) come in whole, decoded on
// the decoder's thread while the frames go on; one row more is refused.
TEST_F(ServerPictureTest, APictureOfFourWindowAreasComesInWithoutHoldingAFrame) {
    ASSERT_EQ(KVHttpForm::maxPicturePixels(), 4 * 768 * 1024);
    struct Case {
        int w, h;
        bool shown;
    };
    for (const Case& c : {Case{1536, 2048, true}, Case{1536, 2049, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        for (ADFeedManager* feed : feeds()) feed->resetToDefaults();
        ADIamgeManager::getInstance()->resetToDefaults();
        const std::string png = pngBytes(c.w, c.h, {255, 158, 128, 255});
        int decodedWidth = 0;
        const double oneDecode = decodeSeconds(png, &decodedWidth);
        ASSERT_EQ(decodedWidth, c.w) << "the decoder itself takes it";
        std::printf("%d x %d: %zu bytes, %.0f ms to decode on one thread\n", c.w, c.h, png.size(), oneDecode * 1000);
        serveEverywhere("/big.png", png);
        ASSERT_TRUE(loadAll());
        report(c.shown ? "four window areas in every slot" : "one row more in every slot");
        const std::vector<engine::Image*> all = pictures();
        ASSERT_EQ(all.size(), 9u);
        for (engine::Image* picture : all) {
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getWidth(), c.shown ? c.w : 0);
        }
        EXPECT_LT(engine::AsyncImageDecoder::longestMainThreadSeconds(), kFrameBudgetSeconds);
    }
}

}  // namespace
