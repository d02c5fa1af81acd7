// The three house-ad feeds against a real promotion server: their states, the
// order and pacing of their picture downloads, the picture cache, filling popup
// slots, the impression and the tap.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "tests/ads/PromoServerFixture.h"

using namespace adstest;
using State = ADFeedManager::State;

namespace {

// Builds a JSON array by hand: the first URL gets an opening quote, later ones a comma before it,
// so a and b give ["a","b"] and an empty list gives []. Nothing is escaped, so a URL must not
// contain a quote or a backslash.
std::string quoted(const std::vector<std::string>& urls) {
    std::string out = "[";
    for (size_t i = 0; i < urls.size(); ++i) out += (i ? ",\"" : "\"") + urls[i] + "\"";
    return out + "]";
}

// A popup's row of picture slots: each slot a node with the picture sprite first
// and a spinner second, as the popups build them.
engine::Node* makeRow(engine::Node* parent, int slots) {
    engine::Node* row = engine::Node::create();
    for (int i = 0; i < slots; ++i) {
        engine::Node* slot = engine::Node::create();
        engine::Sprite* picture = engine::Sprite::create();
        // The picture starts hidden and the spinner is left as created, which is the waiting state
        // the fill tests begin from.
        picture->setVisible(false);
        slot->addChild(picture);
        slot->addChild(engine::Sprite::create());
        row->addChild(slot);
    }
    parent->addChild(row);
    return row;
}
// The cast is unchecked and relies on makeRow adding the picture sprite before the spinner.
engine::Sprite* pictureOf(engine::Node* row, size_t i) {
    return static_cast<engine::Sprite*>(row->getChildren()[i]->getChildren()[0]);
}
engine::Node* spinnerOf(engine::Node* row, size_t i) { return row->getChildren()[i]->getChildren()[1]; }
// Hidden and textureless sprites both give 0, so one number says whether a picture shows and, as
// the tests give pictures different sides, which one it is.
int shownWidth(engine::Sprite* sprite) {
    return sprite->isVisible() && sprite->getTexture() ? sprite->getTexture()->getPixelsWide() : 0;
}

class HouseAdFeedTest : public PromoServerTest {
protected:
    ADChaYeManager* chaye() { return ADChaYeManager::getInstance(); }
    ADBannerManager* banner() { return ADBannerManager::getInstance(); }
    ADRewardVideoManager* reward() { return ADRewardVideoManager::getInstance(); }

    // Serves a picture of side `side` at `path` and answers its full URL.
    std::string picture(const std::string& path, int side, int delayMs = 0) {
        // The colour is the same for all of them, so the side is what tells pictures apart. A
        // delay holds the answer back long enough for a test to see the states in between.
        Route r = pngRoute(side, side, {127, 220, 196, 255});
        r.delayMs = delayMs;
        server.route(path, r);
        return server.url(path);
    }
    void serveInterstitial(const std::string& icon, const std::vector<std::string>& portraits,
                           const std::vector<std::string>& landscapes) {
        server.route("/v1/api/advert",
                     Route::text(R"({"data":{"advert_id":41,"advert_code":"c41","ios_id":"store://41","advert_image":")" +
                                 icon + R"(","p_images_arr":)" + quoted(portraits) + R"(,"l_images_arr":)" +
                                 quoted(landscapes) + "}}"));
    }
    // Runs the loop until the feed is in `state` and answers false if that does not happen in
    // time, so callers assert on it.
    bool becomes(ADFeedManager* feed, State state) {
        return runUntil([&] { return feed->getState() == state; });
    }
};

TEST_F(HouseAdFeedTest, TheInterstitialFetchesIconPortraitsThenLandscapesOneAtATime) {
    // Sides 3 to 7 follow the expected download order. The 20 ms delay keeps each request open
    // long enough for an overlap to show up in the pending count.
    serveInterstitial(picture("/i.png", 3, 20),
                      {picture("/p1.png", 4, 20), picture("/p2.png", 5, 20)},
                      {picture("/l1.png", 6, 20), picture("/l2.png", 7, 20)});
    chaye()->onLoadADHttp();
    EXPECT_EQ(chaye()->getState(), State::Loading);
    // While the feed request is out, asking neither answers true nor sends again.
    EXPECT_FALSE(chaye()->getAdvertIsOk());
    // A second load while the first is still out must be swallowed; the count of one feed request
    // further down proves it.
    chaye()->onLoadADHttp();

    // Loading was already checked above, so it seeds the list. Only changes are appended, which
    // turns many polls in one state into a single entry.
    std::vector<State> seen{State::Loading};
    size_t mostInFlight = 0;
    bool askedWhileDownloading = false;
    ASSERT_TRUE(runUntil([&] {
        // Sampled on each poll and covers the feed request as well as the pictures; two requests
        // open at once would raise the maximum to 2.
        mostInFlight = std::max(mostInFlight, curl->getPendingCount());
        const State s = chaye()->getState();
        if (s != seen.back()) seen.push_back(s);
        if (s == State::Downloading && !askedWhileDownloading) {
            askedWhileDownloading = true;
            // The ad counts as usable as soon as its data is in, while pictures are still on their
            // way. Popups can therefore open during Downloading and fill later.
            EXPECT_TRUE(chaye()->getAdvertIsOk());
        }
        return s == State::Ready;
    }));
    EXPECT_EQ(seen, (std::vector<State>{State::Loading, State::Downloading, State::Ready}));
    EXPECT_EQ(mostInFlight, 1u);
    EXPECT_EQ(receivedOn("/v1/api/advert").size(), 1u);
    EXPECT_EQ(receivedGets(), (std::vector<std::string>{"/i.png", "/p1.png", "/p2.png", "/l1.png", "/l2.png"}));

    const KVAD_CHAYE_TYPE& ad = chaye()->getAds().at(0);
    ASSERT_TRUE(ad.icon);
    EXPECT_EQ(ad.icon->getWidth(), 3);
    ASSERT_EQ(ad.portraitImages.size(), 2u);
    EXPECT_EQ(ad.portraitImages[1]->getWidth(), 5);
    ASSERT_EQ(ad.landscapeImages.size(), 2u);
    EXPECT_EQ(ad.landscapeImages[0]->getWidth(), 6);
    // One icon, two portraits and two landscapes make five entries. The next check compares
    // pointers: the cache and the ad hold the same image object.
    EXPECT_EQ(ADIamgeManager::getInstance()->getCount(), 5u);
    EXPECT_EQ(ADIamgeManager::getInstance()->getImage(server.url("/p2.png")), ad.portraitImages[1].get());
}

TEST_F(HouseAdFeedTest, AnAdWhosePicturesAreCachedIsReadyWithoutAPictureRequest) {
    // Both portrait slots name one URL, so three slots need just two downloads.
    serveInterstitial(picture("/i.png", 3), {picture("/p.png", 4), picture("/p.png", 4)}, {});
    chaye()->onLoadADHttp();
    ASSERT_TRUE(becomes(chaye(), State::Ready));
    // The second slot of the same URL came from the cache.
    EXPECT_EQ(receivedGets(), (std::vector<std::string>{"/i.png", "/p.png"}));

    // A popup leaving drops the ad at once and loads the next.
    chaye()->onLoadADHttp();
    // Checked before the loop runs again, so the Ready awaited below must come from the new load
    // and not from the old ad.
    EXPECT_FALSE(chaye()->hasAdvert());
    EXPECT_FALSE(chaye()->getAdvertIsOk());
    ASSERT_TRUE(becomes(chaye(), State::Ready));
    EXPECT_TRUE(chaye()->getDownloadIdle());
    EXPECT_EQ(receivedOn("/v1/api/advert").size(), 2u);
    // Still the two requests of the first load: the second load asked for the feed again but found
    // both pictures in the cache.
    EXPECT_EQ(receivedGets().size(), 2u);
}

TEST_F(HouseAdFeedTest, TheBannerAndRewardedFeedsFetchTheirOnePicture) {
    server.route("/v1/api/advertNew", Route::text(R"({"data":{"banner_image":")" + picture("/b.png", 8) + R"("}})"));
    // The rewarded feed reads the same address as the interstitial but takes just the first
    // portrait, so r1 with side 9 is expected and r2 is never requested.
    server.route("/v1/api/advert", Route::text(R"({"data":{"p_images_arr":[")" + picture("/r1.png", 9) + R"(",")" +
                                               picture("/r2.png", 10) + R"("]}})"));
    banner()->onLoadADHttp();
    reward()->onLoadADHttp();
    ASSERT_TRUE(runUntil([&] { return banner()->getState() == State::Ready && reward()->getState() == State::Ready; }));
    EXPECT_EQ(banner()->getAds().at(0).images.at(0)->getWidth(), 8);
    ASSERT_EQ(reward()->getAds().at(0).images.size(), 1u);
    EXPECT_EQ(reward()->getAds().at(0).images[0]->getWidth(), 9);
    EXPECT_EQ(receivedOn("/r2.png").size(), 0u);

    // A rewarded ad without pictures is Ready at once; a banner ad without one
    // fails on its empty URL, locally.
    server.route("/v1/api/advert", Route::text(R"({"data":{"advert_id":3}})"));
    server.route("/v1/api/advertNew", Route::text(R"({"data":{"advert_id":4}})"));
    // Taken after the first round, so that the total may grow by exactly the two feed requests; a
    // picture request for the empty URL would make it three.
    const size_t before = server.received().size();
    reward()->onLoadADHttp();
    banner()->onLoadADHttp();
    // The server records a request before the client has handled the reply. Waiting for nothing
    // pending as well keeps the state checks below from running too early.
    ASSERT_TRUE(runUntil([&] { return server.received().size() == before + 2 && curl->getPendingCount() == 0; }));
    EXPECT_EQ(reward()->getState(), State::Ready);
    EXPECT_TRUE(reward()->getAds().at(0).images.empty());
    EXPECT_EQ(banner()->getState(), State::Empty);
    EXPECT_EQ(server.received().size(), before + 2);
}

TEST_F(HouseAdFeedTest, AFailedPictureDropsTheAdAndTheNextAskLoadsAgain) {
    server.route("/gone.png", Route::text("missing", 404, "text/plain"));
    // The missing picture sits between two good ones: the icon arrives before the failure, and p2
    // would come after it and must not be asked for.
    serveInterstitial(picture("/i.png", 3), {server.url("/gone.png"), picture("/p2.png", 4)}, {});
    chaye()->onLoadADHttp();
    ASSERT_TRUE(runUntil([&] { return receivedOn("/gone.png").size() == 1 && chaye()->getState() == State::Empty; }));
    EXPECT_FALSE(chaye()->hasAdvert());
    // Both idle flags have to be back after a failure, or the next ask could not start a load.
    EXPECT_TRUE(chaye()->getLoadIdle() && chaye()->getDownloadIdle());
    EXPECT_EQ(receivedOn("/p2.png").size(), 0u);
    // Only what arrived is cached.
    EXPECT_EQ(ADIamgeManager::getInstance()->getCount(), 1u);

    // In Empty, asking has a side effect: it answers false and starts a load, which the state
    // shows at once. That load meets the same 404 and ends in Empty again, giving two feed
    // requests in total.
    EXPECT_FALSE(chaye()->getAdvertIsOk());
    EXPECT_EQ(chaye()->getState(), State::Loading);
    ASSERT_TRUE(becomes(chaye(), State::Empty));
    EXPECT_EQ(receivedOn("/v1/api/advert").size(), 2u);
}

TEST_F(HouseAdFeedTest, AnUndecodablePictureShowsNothingIsNotCachedAndTheFeedGoesOn) {
    // The body opens like a PNG and arrives with status 200, so the transfer succeeds and only
    // decoding fails. Unlike the 404 above, this does not drop the ad.
    server.route("/bad.png", Route::text("\x89PNG\r\n\x1a\n this is not a picture", 200, "image/png"));
    serveInterstitial(picture("/i.png", 3), {server.url("/bad.png"), picture("/p2.png", 5)}, {});
    chaye()->onLoadADHttp();
    ASSERT_TRUE(becomes(chaye(), State::Ready));
    const KVAD_CHAYE_TYPE& ad = chaye()->getAds().at(0);
    // The slot holds an image object that is empty, not null. That marks the picture as arrived,
    // so waiting slots can stop spinning.
    ASSERT_TRUE(ad.portraitImages[0]);
    EXPECT_TRUE(ad.portraitImages[0]->empty());
    EXPECT_EQ(ad.portraitImages[1]->getWidth(), 5);
    EXPECT_EQ(ADIamgeManager::getInstance()->getImage(server.url("/bad.png")), nullptr);
    EXPECT_NE(ADIamgeManager::getInstance()->getImage(server.url("/p2.png")), nullptr);

    engine::Node* row = makeRow(scene, 2);
    // No frame runs between this call and the checks, so pictures already there are put in place
    // by the call itself. The flag picks portraits when true and landscapes when false.
    chaye()->addAdvertPng(row, true);
    EXPECT_FALSE(pictureOf(row, 0)->isVisible());
    EXPECT_FALSE(spinnerOf(row, 0)->isVisible());
    EXPECT_EQ(shownWidth(pictureOf(row, 1)), 5);

    // The next ad with that URL asks for it again.
    chaye()->onLoadADHttp();
    ASSERT_TRUE(becomes(chaye(), State::Ready));
    EXPECT_EQ(receivedOn("/bad.png").size(), 2u);
    EXPECT_EQ(receivedOn("/p2.png").size(), 1u);
}

TEST_F(HouseAdFeedTest, FillingARowShowsEachPictureOnTheFirstPollAfterItArrives) {
    serveInterstitial(picture("/i.png", 3), {picture("/p1.png", 4, 150), picture("/p2.png", 5, 150)},
                      {picture("/l1.png", 6)});
    // The feed is Empty here, so this ask is also what starts the load. The next line waits until
    // the ad data is in, with the pictures still held back by their 150 ms.
    ASSERT_FALSE(chaye()->getAdvertIsOk());
    ASSERT_TRUE(runUntil([&] { return chaye()->getAdvertIsOk(); }));
    ASSERT_EQ(chaye()->getState(), State::Downloading);

    engine::Node* row = makeRow(scene, 3);
    chaye()->addAdvertPng(row, true);
    // The impression goes at once, before the pictures are there.
    ASSERT_TRUE(runUntil([&] { return receivedOn("/v1/api/advertSuccess").size() == 1; }));
    // The last form field carries the advert id, 41 in the answer from serveInterstitial.
    EXPECT_EQ(decodeForm(receivedOn("/v1/api/advertSuccess")[0].body).back().second, "41");
    EXPECT_FALSE(row->getChildren()[2]->isVisible());  // no third portrait
    EXPECT_EQ(shownWidth(pictureOf(row, 0)), 0);
    EXPECT_TRUE(spinnerOf(row, 0)->isVisible());

    // Each slot fills within one poll (0.1 s, six frames) of its picture's arrival.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Waits for the feed to hold the image first, so that the frames counted below measure the
        // row's polling and not the download.
        ASSERT_TRUE(runUntil([&] { return bool(chaye()->getAds().at(0).portraitImages[i]); }));
        int frames = 0;
        // The cap of 20 just ends the loop if the picture never shows; the real limit is the check
        // after it, six frames for a poll plus one to spare.
        while (shownWidth(pictureOf(row, i)) == 0 && frames < 20) {
            frame();
            ++frames;
        }
        EXPECT_LE(frames, 7);
        // The sides served were 4 for p1 and 5 for p2, hence 4 + i.
        EXPECT_EQ(shownWidth(pictureOf(row, i)), int(4 + i));
        EXPECT_FALSE(spinnerOf(row, i)->isVisible());
    }

    // A row with fewer slots than pictures shows the first ones; every fill reports once.
    ASSERT_TRUE(becomes(chaye(), State::Ready));
    engine::Node* small = makeRow(scene, 1);
    chaye()->addAdvertPng(small, true);
    EXPECT_EQ(shownWidth(pictureOf(small, 0)), 4);
    engine::Node* wide = makeRow(scene, 2);
    chaye()->addAdvertPng(wide, false);
    EXPECT_EQ(shownWidth(pictureOf(wide, 0)), 6);
    EXPECT_FALSE(wide->getChildren()[1]->isVisible());
    ASSERT_TRUE(runUntil([&] { return receivedOn("/v1/api/advertSuccess").size() == 3; }));
    // Extra time for a surplus report to arrive; three fills (row, small and wide) must stay at
    // three reports.
    runFor(0.1);
    EXPECT_EQ(receivedOn("/v1/api/advertSuccess").size(), 3u);
}

TEST_F(HouseAdFeedTest, TheIconWaitsHiddenAndShowsOnceItIsThere) {
    engine::Sprite* icon = engine::Sprite::create();
    scene->addChild(icon);
    // The sprite is handed over before any ad exists, so it has to be hidden now and picked up
    // when a later load brings the icon.
    chaye()->addAdvertIcon(icon);
    EXPECT_FALSE(icon->isVisible());
    serveInterstitial(picture("/i.png", 3, 100), {}, {});
    chaye()->onLoadADHttp();
    ASSERT_TRUE(runUntil([&] { return icon->isVisible(); }));
    EXPECT_EQ(shownWidth(icon), 3);
    // Nothing may be left running on the sprite once the icon is shown; a wait that went on would
    // still count as an action here.
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
}

TEST_F(HouseAdFeedTest, AFullCacheKeepsItsFourteenAndTheFifteenthIsFetchedAgain) {
    std::vector<std::string> portraits;
    // With the icon this makes 15 pictures. The icon comes first, then p1 to p13 bring the cache
    // to 14, and p14 finds it full.
    for (int i = 1; i <= 14; ++i) portraits.push_back(picture("/p" + std::to_string(i) + ".png", 2));
    serveInterstitial(picture("/i.png", 3), portraits, {});
    chaye()->onLoadADHttp();
    ASSERT_TRUE(becomes(chaye(), State::Ready));
    EXPECT_EQ(ADIamgeManager::getInstance()->getCount(), ADIamgeManager::kCapacity);
    // A full cache turns the newcomer away instead of evicting an older picture, yet the ad still
    // became Ready with p14 in it.
    EXPECT_EQ(ADIamgeManager::getInstance()->getImage(server.url("/p14.png")), nullptr);

    chaye()->onLoadADHttp();
    ASSERT_TRUE(becomes(chaye(), State::Ready));
    // On the second load p14 is the one downloaded again, while p13 and the icon come from the
    // cache.
    EXPECT_EQ(receivedOn("/p14.png").size(), 2u);
    EXPECT_EQ(receivedOn("/p13.png").size(), 1u);
    EXPECT_EQ(receivedOn("/i.png").size(), 1u);
}

// --- the tap, on the in-process network -------------------------------------------------

class HouseAdTapTest : public AdsTest {};

TEST_F(HouseAdTapTest, ATapOpensTheTargetFirstThenSendsTheClick) {
    KVHttpForm::setBaseAddress("http://promo.test");
    // The trailing star lets one answer serve both the advert and the advertNew address, so all
    // three feeds get the same ad, which has no pictures.
    http->answer("*/v1/api/advert*", engine::FakeHttpClient::Reply::ok(R"({"data":{"advert_code":"c9","ios_id":"market://x"}})"));
    // 99 stands for "no click seen". A click sent before the open would store 0, and the right
    // order stores 1.
    size_t opensBeforeClick = 99;
    // The responder only looks at the request; returning nullopt leaves the reply to the answer
    // registered above.
    http->setResponder([&](const engine::HttpRequest& r) -> std::optional<engine::FakeHttpClient::Reply> {
        if (r.getUrl().ends_with("/v1/api/click")) opensBeforeClick = platform->countCalls("onOpenOther");
        return std::nullopt;
    });
    for (ADFeedManager* feed : std::initializer_list<ADFeedManager*>{ADBannerManager::getInstance(),
                                                                      ADChaYeManager::getInstance(),
                                                                      ADRewardVideoManager::getInstance()}) {
        // Empty, then Loading: a tap does nothing.
        platform->clearCalls();
        http->clearSent();
        // The feeds are singletons, so each is put back to Empty before its first tap. No frame
        // runs after the load, which keeps it in Loading for the second tap.
        feed->resetToDefaults();
        feed->clickKVAD();
        feed->onLoadADHttp();
        feed->clickKVAD();
        EXPECT_EQ(platform->countCalls("onOpenOther"), 0u);
        EXPECT_TRUE(http->sentMatching("*/click").empty());
    }
    // The rewarded feed has no picture, so it is Ready at once.
    ADRewardVideoManager* feed = ADRewardVideoManager::getInstance();
    // Still Loading from the last round of the loop, where this feed came last; the single frame
    // below delivers its answer.
    ASSERT_TRUE(feed->getState() == ADFeedManager::State::Loading);
    frame();
    ASSERT_EQ(feed->getState(), ADFeedManager::State::Ready);
    feed->clickKVAD();
    EXPECT_EQ(opensBeforeClick, 1u);
    auto opens = platform->callsTo("onOpenOther");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].argument.value_or(""), "market://x");
    ASSERT_EQ(http->sentMatching("*/v1/api/click").size(), 1u);
    // The whole body is compared, so field order counts too; c9 is the advert_code from the feed's
    // answer.
    EXPECT_EQ(http->sentMatching("*/v1/api/click")[0]->getBody(), "country=en-US&app_code=V4207315&advert_code=c9");
}

}  // namespace
