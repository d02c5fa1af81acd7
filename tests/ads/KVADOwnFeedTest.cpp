// The own house-ad feed of KVADManager against a real promotion server, with its
// picture popup, its video popup and its more-apps panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ADIamgeManager.h"
#include "ads/KVADAppView.h"
#include "ads/KVADVideoView.h"
#include "ads/KVADView.h"
#include "engine/Texture2D.h"
#include "engine/VideoView.h"
#include "tests/ads/CrossPromoFixture.h"

using namespace adstest;

namespace {

// The feed's condition as the tests see it, worked out by state() from the manager's getters. It
// is separate from ADFeedManager::State, which a later test follows directly.
enum class Feed { Loading, Empty, PictureLoading, NoPicture, PictureMissing, Ready };

class OwnFeed : public CrossPromoTest {
protected:
    KVADManager* feed() { return identity(); }
    // The order of the checks matters. An empty list means Empty only once loading is ruled out,
    // and front() may be read only after the list is known not to be empty. A manager that has
    // never loaded reports loaded with no ads, and so counts as Empty.
    Feed state() {
        KVADManager* m = feed();
        if (!m->getLoaded()) return Feed::Loading;
        if (m->getAds().empty()) return Feed::Empty;
        const KVAD_TYPE& ad = m->getAds().front();
        if (ad.image.empty()) return Feed::NoPicture;
        if (!m->getImageReady()) return Feed::PictureLoading;
        return ad.picture ? Feed::Ready : Feed::PictureMissing;
    }
    // The own feed's reply: an ad whose picture is a w x h PNG at "/own.png".
    void serveAd(int w = 300, int h = 400, int pictureDelayMs = 0) {
        Route picture = pngRoute(w, h, {143, 208, 255, 255});
        // The delay holds back only the picture, not the advert reply, which gives the tests time
        // to catch the feed between the two.
        picture.delayMs = pictureDelayMs;
        server.route("/own.png", picture);
        server.route("/v1/api/advert",
                     Route::text(R"({"data":{"advert_id":-12,"advert_code":"own12","advert_bag":"com.maker.own",)"
                                 R"("ios_id":"store://12","portrait_image":")" + server.url("/own.png") + R"("}})"));
    }
    // Waits for a state to come up and returns false if it does not. It needs a state that lasts
    // long enough to be sampled, which is why some tests delay the picture.
    bool becomes(Feed s) {
        return runUntil([&] { return state() == s; });
    }
    // Asks until the popup is up (at most a few rounds of the state table).
    KVADView* showWhenReady() {
        // From an empty feed the first round only starts the load, and settle() lets it finish;
        // the second round finds the ad ready and shows it. Null comes back if no popup appeared
        // within five rounds.
        for (int i = 0; i < 5 && !findOnScene<KVADView>(); ++i) {
            feed()->showKVAD();
            settle();
        }
        return findOnScene<KVADView>();
    }
    // A running total of advert requests at the server. Tests that need the effect of one action
    // read it before and compare after.
    size_t loads() const { return receivedOn("/v1/api/advert").size(); }
};

// showKVAD() is called in each state on the way. Only the call on the empty feed may start a load,
// and only the one on the ready ad may show a popup.
TEST_F(OwnFeed, ShowingWalksTheStateTableAndTheReadyAdComesUpOnce) {
    serveAd(300, 400, 150);
    EXPECT_EQ(state(), Feed::Empty);
    feed()->showKVAD();  // Empty: starts a load
    EXPECT_EQ(state(), Feed::Loading);
    feed()->showKVAD();  // Loading: nothing
    ASSERT_TRUE(becomes(Feed::PictureLoading));
    EXPECT_EQ(loads(), 1u);
    feed()->showKVAD();  // the picture is on its way: nothing
    ASSERT_TRUE(becomes(Feed::Ready));
    EXPECT_EQ(receivedOn("/own.png").size(), 1u);
    // A finished picture does not bring the popup up by itself; another call to showKVAD() is
    // needed.
    EXPECT_EQ(countOnScene<KVADView>(), 0);
    EXPECT_EQ(decodeForm(receivedOn("/v1/api/advert")[0].body).size(), 3u);  // country, app_code, mac_ip

    feed()->showKVAD();
    KVADView* popup = findOnScene<KVADView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    // The report of the showing goes over the network, so it has to arrive before the server's log
    // is read.
    ASSERT_TRUE(settle());
    const auto shown = receivedOn("/v1/api/advertSuccess");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(decodeForm(shown[0].body).back(), (std::pair<std::string, std::string>{"advert_id", "-12"}));
    // Still the first load: showing an ad does not ask for the next one. That happens on close.
    EXPECT_EQ(loads(), 1u);
}

// The two good pictures differ in width, 20 for the ad's own and 40 for the poster, so the width
// alone tells which one was fetched and decoded.
TEST_F(OwnFeed, WhatEachReplyLeavesBehind) {
    server.route("/own.png", pngRoute(20, 30, {255, 224, 122, 255}));
    server.route("/poster.png", pngRoute(40, 50, {255, 224, 122, 255}));
    server.route("/gone.png", Route::text("gone", 404, "text/plain"));
    server.route("/bad.png", Route::text("not a picture", 200, "image/png"));
    struct Case {
        const char* why;
        Route reply;
        Feed after;
        int pictureWidth;  // of a Ready ad
        std::string video;
    };
    const std::string own = server.url("/own.png");
    // A video is recognised by a lower-case ".mp4" in the picture URL; the poster then supplies
    // the picture. In the capitals row "?v=A.MP4" is only a query, so the server still answers
    // with the 20 wide PNG. A picture that fails empties the feed, while an ad without a picture
    // URL stays in it.
    const Case cases[] = {
        {"a picture ad", Route::text(R"({"data":{"portrait_image":")" + own + R"("}})"), Feed::Ready, 20, ""},
        {"a video ad shows its poster",
         Route::text(R"({"data":{"portrait_image":"http://v.example/a.mp4","shu_mp4_image":")" + server.url("/poster.png") + R"("}})"),
         Feed::Ready, 40, "http://v.example/a.mp4"},
        {"MP4 in capitals is a picture", Route::text(R"({"data":{"portrait_image":")" + own + R"(?v=A.MP4"}})"), Feed::Ready, 20, ""},
        {"no picture URL", Route::text(R"({"data":{"advert_id":3}})"), Feed::NoPicture, 0, ""},
        {"a failed picture drops the ad", Route::text(R"({"data":{"portrait_image":")" + server.url("/gone.png") + R"("}})"), Feed::Empty, 0, ""},
        {"a picture that does not decode drops the ad", Route::text(R"({"data":{"portrait_image":")" + server.url("/bad.png") + R"("}})"), Feed::Empty, 0, ""},
        {"no data", Route::text(R"({"advert_id":3})"), Feed::Empty, 0, ""},
        {"status 500", Route::text(R"({"data":{"portrait_image":")" + own + R"("}})", 500), Feed::Empty, 0, ""},
    };
    for (const Case& c : cases) {
        // Adds the row's description to any failure inside the loop, since all rows share the same
        // checks.
        SCOPED_TRACE(c.why);
        // Drops the ad of the row before, so that what is found afterwards comes from this reply
        // alone.
        feed()->resetToDefaults();
        server.route("/v1/api/advert", c.reply);
        feed()->onLoadADHttp();
        ASSERT_TRUE(settle());
        EXPECT_EQ(state(), c.after);
        if (c.after == Feed::Ready) {
            EXPECT_EQ(feed()->getAds().front().picture->getWidth(), c.pictureWidth);
            EXPECT_EQ(feed()->getAds().front().video, c.video);
        }
        // Nothing but a Ready ad comes up; an empty feed loads again.
        const size_t before = loads();
        // The one call has three outcomes: a ready ad comes up, an empty feed starts another load,
        // and an ad without a picture does neither. The last keeps the feed from advancing, so the
        // load count stays where it was.
        feed()->showKVAD();
        // Popups are removed at the end of each round, so the count belongs to this row only.
        EXPECT_EQ(countOnScene<KVADView>(), c.after == Feed::Ready ? 1 : 0);
        ASSERT_TRUE(settle());
        EXPECT_EQ(loads(), before + (c.after == Feed::Empty ? 1 : 0));
        while (KVADView* popup = findOnScene<KVADView>()) popup->removeFromParent();
    }
}

TEST_F(OwnFeed, ItWalksTheFeedStatesAndItsPictureStaysOutOfTheSharedCache) {
    using State = ADFeedManager::State;
    serveAd(300, 400, 150);
    // Held by reference, so each later getState() reads the live feed.
    const ADFeedManager& own = feed()->getFeed();
    EXPECT_EQ(own.getState(), State::Empty);
    feed()->showKVAD();
    // The load starts inside showKVAD(), so the first entry is already Loading and not Empty.
    std::vector<State> seen{own.getState()};
    ASSERT_TRUE(runUntil([&] {
        // Records a state only when it differs from the last one, which leaves the list of
        // transitions however many times the loop polls. The 150 ms picture delay makes
        // Downloading long enough to be seen.
        if (own.getState() != seen.back()) seen.push_back(own.getState());
        return own.getState() == State::Ready;
    }));
    EXPECT_EQ(seen, (std::vector<State>{State::Loading, State::Downloading, State::Ready}));
    EXPECT_TRUE(feed()->getLoaded() && feed()->getImageReady());

    // The popup feeds' cache neither gets the own picture nor stands in for it.
    ADIamgeManager* cache = ADIamgeManager::getInstance();
    EXPECT_EQ(cache->getImage(server.url("/own.png")), nullptr);
    // A decoy of 10 x 10 is stored under the URL of the own picture, which is 300 wide. If the
    // feed took it from the shared cache, the next load would end with a width of 10 and no second
    // picture request.
    std::vector<unsigned char> px(10 * 10 * 4, 90);
    engine::RefPtr<engine::Image> other(engine::Image::create());
    other->initWithRawData(px.data(), 10, 10);
    cache->addImage(server.url("/own.png"), other.get());
    // Closing drops the ad and starts the next load at once, so the wait below cannot be met by
    // the Ready state of the ad just closed.
    feed()->closeKVAD();
    ASSERT_TRUE(runUntil([&] { return own.getState() == State::Ready; }));
    EXPECT_EQ(receivedOn("/own.png").size(), 2u);
    EXPECT_EQ(feed()->getAds().front().picture->getWidth(), 300);
}

TEST_F(OwnFeed, ClosingWhileThePictureIsOnItsWayLoadsTheNextAdAndIgnoresTheOldPicture) {
    // A picture delay of 400 ms leaves room to close the ad while its download is still running.
    serveAd(300, 400, 400);
    feed()->onLoadADHttp();
    ASSERT_TRUE(runUntil([&] { return feed()->getFeed().getState() == ADFeedManager::State::Downloading; }));
    server.route("/next.png", pngRoute(20, 30, {255, 224, 122, 255}));
    // The routes must be changed before closeKVAD(), because closing sends the next advert request
    // straight away.
    server.route("/v1/api/advert", Route::text(R"({"data":{"advert_id":13,"portrait_image":")" + server.url("/next.png") + R"("}})"));
    feed()->closeKVAD();
    EXPECT_EQ(feed()->getFeed().getState(), ADFeedManager::State::Loading);
    ASSERT_TRUE(becomes(Feed::Ready));
    // The new ad is ready well before the old picture's delay is over. Settling gives the late
    // reply its chance to do harm: it must not replace the 20 wide picture with the 300 wide one
    // or change the state.
    ASSERT_TRUE(settle());
    EXPECT_EQ(loads(), 2u);
    EXPECT_EQ(feed()->getAds().front().advert_id, 13);
    EXPECT_EQ(feed()->getAds().front().picture->getWidth(), 20);
    EXPECT_EQ(feed()->getFeed().getState(), ADFeedManager::State::Ready);
}

TEST_F(OwnFeed, ThePopupShowsThePictureInTheFrameAndATapOpensTheAdvertisedApp) {
    serveAd(300, 400);
    KVADView* popup = showWhenReady();
    ASSERT_NE(popup, nullptr);
    // One frame is run before the popup's nodes are inspected.
    frame();
    engine::Node* frameNode = popup->getUINode()->getChildByName("chaye");
    EXPECT_EQ(frameNode->getChildByName("icon"), nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(frameNode->getChildByName("picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getLocalZOrder(), -1);
    // It covers the frame's window exactly.
    EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScaleX(), 506);
    EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScaleY(), 746);
    EXPECT_EQ(platform->countCalls("hideBanner"), 1u);

    // Sliding in, taps are swallowed.
    tap(frameNode);
    EXPECT_TRUE(opened().empty());
    step(0.3);
    EXPECT_EQ(popup->getOpacity(), 255);
    tap(frameNode);
    tap(frameNode);
    // What is opened is the ad's advert_bag, not its ios_id. Two taps open it twice, as the popup
    // neither closes nor locks after the first.
    EXPECT_EQ(opened(), (std::vector<std::string>{"com.maker.own", "com.maker.own"}));
    ASSERT_TRUE(settle());
    const auto clicked = receivedOn("/v1/api/click");
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(decodeForm(clicked[0].body).back(), (std::pair<std::string, std::string>{"advert_code", "own12"}));
    EXPECT_EQ(countOnScene<KVADView>(), 1);
    // clicks() is not the number of reported ad clicks: in the next test a tap on close counts
    // too.
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(OwnFeed, CloseSlidesThePopupOutWithItsPictureAndLoadsTheNextAdAtOnce) {
    serveAd(300, 400);
    KVADView* popup = showWhenReady();
    ASSERT_NE(popup, nullptr);
    // The slide in has to be over first, because taps during it are swallowed and close would not
    // react.
    step(0.35);
    engine::Node* close = popup->getUINode()->getChildByName("close");
    auto* picture = dynamic_cast<engine::Sprite*>(popup->getUINode()->getChildByName("chaye")->getChildByName("picture"));
    ASSERT_NE(picture, nullptr);
    // The resting position, read before the tap, to compare with the position halfway through the
    // slide to the left.
    const float x = popup->getUINode()->getPositionX();
    const size_t before = loads();
    tap(close);
    EXPECT_EQ(clicks(), 1u);
    // The ad is gone and the next one asked for; the popup still draws its picture.
    EXPECT_TRUE(feed()->getAds().empty());
    EXPECT_FALSE(feed()->getLoaded());
    step(0.15);
    ASSERT_EQ(countOnScene<KVADView>(), 1);
    EXPECT_LT(popup->getUINode()->getPositionX(), x);
    // The feed has let go of the ad by now, so the popup must keep the texture alive by itself.
    // The size of the pixel data, 300 * 400 * 4 = 480000 bytes, shows that the contents are still
    // there and not just the dimensions.
    ASSERT_NE(picture->getTexture(), nullptr);
    EXPECT_EQ(picture->getTexture()->getPixelsWide(), 300);
    EXPECT_EQ(picture->getTexture()->getPixels().size(), size_t(300 * 400 * 4));
    // The banner must wait until the popup has left: no call at 0.15 s, one call once it is gone
    // at 0.35 s.
    EXPECT_EQ(platform->countCalls("showBanner"), 0u);
    step(0.2);
    EXPECT_EQ(countOnScene<KVADView>(), 0);
    // Always asked back, also when no banner was wanted before.
    EXPECT_EQ(platform->countCalls("showBanner"), 1u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(loads(), before + 1);
    // Tapping or closing with no ad does nothing.
    feed()->resetToDefaults();
    feed()->clickKVAD();
    feed()->closeKVAD();
    EXPECT_TRUE(opened().empty());
    // Still loaded after the reset. Had closeKVAD() started a load without an ad, this would be
    // false, as it is after closing a real one.
    EXPECT_EQ(feed()->getLoaded(), true);
}

TEST_F(OwnFeed, TheChineseTagGivesTheChinesePlayBadgeWhichRocks) {
    // The badge is chosen while the view is being created, so the country has to be set before
    // create().
    KVAppManager::getInstance()->setCountry("zh-CN");
    // Created directly rather than through showKVAD(), which would only start a load here since
    // the feed has no ad.
    KVADView* popup = open(KVADView::create(), 100);
    engine::Node* play = popup->getUINode()->getChildByName("play");
    EXPECT_EQ(play->getPictureFile(), KVADView::kPlayChinese);
    step(0.5);
    // Half a second in, the badge is at one side of its swing, at -15 degrees within half a
    // degree.
    EXPECT_NEAR(play->getRotation(), -15, 0.5);
    KVAppManager::getInstance()->setCountry("en-US");
    EXPECT_EQ(KVADView::create()->getUINode()->getChildByName("play")->getPictureFile(), "kvad/kvad_shuping/play.png");
    // Without an ad the frame's window stays empty: no picture, nothing broken.
    EXPECT_EQ(popup->getUINode()->getChildByName("chaye")->getChildByName("picture"), nullptr);
}

class OwnVideo : public OwnFeed {};

TEST_F(OwnVideo, TheVideoPlaysUntappableThenTheCardSlidesInAndActs) {
    server.route("/poster.png", pngRoute(40, 50, {255, 224, 122, 255}));
    // The picture URL ends in ".mp4", so it becomes the video and the poster is what the feed
    // downloads. The feed is Ready once the poster is there; the video file itself is not waited
    // for.
    server.route("/v1/api/advert",
                 Route::text(R"({"data":{"advert_code":"v1","advert_bag":"com.maker.video","portrait_image":"http://v.example/a.mp4","shu_mp4_image":")" +
                             server.url("/poster.png") + R"("}})"));
    feed()->onLoadADHttp();
    ASSERT_TRUE(becomes(Feed::Ready));
    KVADVideoView* view = open(KVADVideoView::create(), 100);
    auto* video = dynamic_cast<engine::VideoView*>(view->getChildByName("video"));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getURL(), "http://v.example/a.mp4");
    EXPECT_TRUE(video->isPlaying());
    engine::Node* card = view->getChildByName("ad");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isVisible());
    engine::Node* close = card->getChildByName("close");
    EXPECT_FLOAT_EQ(close->getPositionX(), 653.8f);
    EXPECT_FLOAT_EQ(card->getChildByName("play")->getPositionY(), 63.9f);
    // The card is fitted into the 768 x 1024 screen by the tighter of the two ratios and then
    // reduced to 0.8. A card of exactly the screen's size would get a scale of 0.8.
    EXPECT_FLOAT_EQ(card->getScale(), 0.8f * std::min(768 / card->getContentSize().width, 1024 / card->getContentSize().height));

    step(1.0);
    // One tap on the middle of the screen and one where the hidden card's close button lies;
    // neither may act while the video plays.
    tapAt({384, 512});
    tap(close);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_TRUE(opened().empty());

    // The end of the video: out to the right, then the card in from the left.
    step(video->getSimulatedDuration() - 1.0 + kFrame);
    step(0.15);
    // 384 is the middle of the 768 wide screen, so a larger x means the video is on its way out to
    // the right. The card stays hidden until the video has gone.
    EXPECT_GT(video->getPositionX(), 384);
    EXPECT_FALSE(card->isVisible());
    step(0.2);
    EXPECT_EQ(view->getChildByName("video"), nullptr);
    EXPECT_TRUE(card->isVisible());
    // An opacity of 254 marks the card as still sliding in, and 255 as arrived. The difference
    // cannot be seen on screen but tells the two phases apart.
    EXPECT_EQ(view->getOpacity(), 254);
    step(0.3);
    EXPECT_EQ(view->getOpacity(), 255);
    EXPECT_FLOAT_EQ(card->getPositionX(), 384);

    tapAt(centreOf(card) + engine::Vec2(0, -100));
    EXPECT_EQ(opened(), (std::vector<std::string>{"com.maker.video"}));
    tap(close);
    // The tap on the card and the one on close make two; those during the video were not counted.
    EXPECT_EQ(clicks(), 2u);
    EXPECT_TRUE(feed()->getAds().empty());
    step(0.35);
    EXPECT_EQ(countOnScene<KVADVideoView>(), 0);
    EXPECT_EQ(platform->countCalls("showBanner"), 1u);
}

class OwnApps : public CrossPromoTest {};

TEST_F(OwnApps, ThePanelShowsRandomAppsOpensOneAndLetsOtherTouchesThrough) {
    addFloor();
    // Seven apps for four slots, so which ones appear is left to chance. The expected address
    // further down is therefore built from the tapped slot's tag and not from a fixed app.
    loadApps(someApps(7));
    KVAppManager::getInstance()->setCountry("zh-CN");
    KVADAppView* panel = open(KVADAppView::create(), 100);
    frame();
    engine::Node* strip = panel->getUINode()->getChildByName("app");
    EXPECT_EQ(strip->getPictureFile(), KVADAppView::kStripChinese);
    std::vector<engine::Node*> slots(strip->getChildren().begin(), strip->getChildren().end());
    ASSERT_EQ(slots.size(), 4u);
    for (engine::Node* slot : slots) EXPECT_TRUE(slot->isVisible());

    // The floor lies beneath the panel and counts the touches that get through. A touch above the
    // strip does, while the tap on a slot below must leave the count at 1.
    tapAt({384, 700});  // above the strip
    EXPECT_EQ(floorTouches, 1);
    tap(nameOf(slots[2]));
    EXPECT_EQ(floorTouches, 1);
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://store.example/com.maker.app" + std::to_string(slots[2]->getTag())}));
    EXPECT_EQ(clicks(), 1u);

    // Sliding, it swallows touches and does nothing; gone down, it stays so.
    panel->addComeAction();
    tap(nameOf(slots[0]));
    EXPECT_EQ(opened().size(), 1u);
    step(0.35);
    EXPECT_EQ(panel->getOpacity(), 255);
    // Read after the slide in has ended, since a position taken on the way would make the distance
    // measured below wrong.
    const float home = strip->getPositionY();
    panel->addExitAction();
    step(0.35);
    // The strip goes down by exactly its own height. The panel is not removed, unlike the popups,
    // which leave the scene after their exit.
    EXPECT_FLOAT_EQ(strip->getPositionY(), home - strip->getContentSize().height);
    tapAt({384, 700});
    // The same point let a touch through while the panel was at rest. After the exit it no longer
    // does, so the count stays at 1.
    EXPECT_EQ(floorTouches, 1);
    EXPECT_EQ(countOnScene<KVADAppView>(), 1);
}

}  // namespace
