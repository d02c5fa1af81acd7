#pragma once
// A promotion server's full house ad, as the popups show it: the interstitial feed
// ("/v1/api/advert", which the rewarded feed shares and takes the first portrait
// picture of) with an icon and up to three portrait and three landscape pictures,
// and the banner feed ("/v1/api/advertNew"), every picture at the size the
// popups' layouts are made for. Each picture is one colour with a white disc in
// the middle and a white band at the top, so a screenshot shows whether it sits
// whole in its window, and a pixel tells which picture it is.

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/ADBannerManager.h"
#include "ads/ADChaYeManager.h"
#include "ads/ADRewardVideoManager.h"
#include "support/GameHarness.h"

#include "engine/Math.h"
#include "support/LocalHttpServer.h"
#include "tests/ads/PngBytes.h"

namespace adstest {

struct HouseAdPicture {
    const char* path;
    int width, height;
    engine::Color4B colour;
};

// Portrait pictures (720 x 1280), landscape pictures (1280 x 720), the icon (256 x 256)
// and the banner (640 x 100).
inline const HouseAdPicture kPortraits[3] = {{"/p1.png", 720, 1280, {255, 158, 128, 255}},
                                             {"/p2.png", 720, 1280, {127, 220, 196, 255}},
                                             {"/p3.png", 720, 1280, {143, 208, 255, 255}}};
inline const HouseAdPicture kLandscapes[3] = {{"/l1.png", 1280, 720, {255, 224, 122, 255}},
                                              {"/l2.png", 1280, 720, {199, 166, 255, 255}},
                                              {"/l3.png", 1280, 720, {255, 143, 184, 255}}};
inline const HouseAdPicture kIcon = {"/icon.png", 256, 256, {224, 168, 114, 255}};
inline const HouseAdPicture kBannerPicture = {"/banner.png", 640, 100, {108, 182, 236, 255}};

inline std::string housePictureBytes(const HouseAdPicture& p) {
    std::vector<unsigned char> px(size_t(p.width) * size_t(p.height) * 4);
    const float cx = p.width / 2.0f, cy = p.height / 2.0f, r = float(std::min(p.width, p.height)) / 4;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const bool white = (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r || y < p.height / 12;
            unsigned char* q = &px[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            q[0] = white ? 255 : p.colour.r;
            q[1] = white ? 255 : p.colour.g;
            q[2] = white ? 255 : p.colour.b;
            q[3] = 255;
        }
    return pngOf(px, p.width, p.height);
}

inline std::string quotedUrls(const testsupport::LocalHttpServer& server, const HouseAdPicture* pictures, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += std::string(i ? "," : "") + "\"" + server.url(pictures[i].path) + "\"";
    return out + "]";
}

// Serves the ad with `portraits` portrait and `landscapes` landscape pictures.
inline void serveHouseAd(testsupport::LocalHttpServer& server, int portraits = 3, int landscapes = 3) {
    using Route = testsupport::LocalHttpServer::Route;
    for (const HouseAdPicture& p : kPortraits) server.route(p.path, Route::text(housePictureBytes(p), 200, "image/png"));
    for (const HouseAdPicture& p : kLandscapes) server.route(p.path, Route::text(housePictureBytes(p), 200, "image/png"));
    for (const HouseAdPicture* p : {&kIcon, &kBannerPicture})
        server.route(p->path, Route::text(housePictureBytes(*p), 200, "image/png"));
    server.route("/v1/api/advert",
                 Route::text(R"({"data":{"advert_id":77,"advert_code":"c77","ios_id":"store://77","advert_image":")" +
                             server.url(kIcon.path) + R"(","p_images_arr":)" + quotedUrls(server, kPortraits, portraits) +
                             R"(,"l_images_arr":)" + quotedUrls(server, kLandscapes, landscapes) + "}}"));
    server.route("/v1/api/advertNew",
                 Route::text(R"({"data":{"advert_id":78,"advert_code":"c78","ios_id":"store://78","banner_image":")" +
                             server.url(kBannerPicture.path) + R"("}})"));
}

// Whether the three feeds hold their ad with every picture.
inline bool houseFeedsReady() {
    using State = ADFeedManager::State;
    return ADChaYeManager::getInstance()->getState() == State::Ready &&
           ADBannerManager::getInstance()->getState() == State::Ready &&
           ADRewardVideoManager::getInstance()->getState() == State::Ready;
}

// Frames of the running game (and a little wall time for the server) until `done`
// holds; false when `wallSeconds` went by first.
inline bool stepGameUntil(testsupport::GameHarness& game, const std::function<bool()>& done, double wallSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        game.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace adstest
