// Without their layouts and pictures the promotion views never trap the player:
// the popups that could not be closed are not made at all, and the others draw
// nothing, take no touch and break nothing.

#include <gtest/gtest.h>

#include "ads/KVADAppView.h"
#include "ads/KVADVideoView.h"
#include "ads/KVADView.h"
#include "ads/KVAppDiTuView.h"
#include "ads/KVAppHomeView.h"
#include "ads/KVAppTuiChuView.h"
#include "ads/KVAppView.h"
#include "ads/KVYinSiView.h"
#include "ads/LoadingNativeView.h"
#include "tests/ads/CrossPromoFixture.h"

using namespace adstest;

namespace {

class PromoViewsWithoutResources : public CrossPromoTest {
protected:
    void SetUp() override {
        CrossPromoTest::SetUp();
        // Picture downloads still come from the server; only the game's files are gone.
        engine::FileUtils::getInstance()->setResourceRoot(empty.path());
    }
    testsupport::TempFolder empty;
};

TEST_F(PromoViewsWithoutResources, NoPopupThatCouldNotBeClosedIsMade) {
    EXPECT_EQ(KVYinSiView::create(), nullptr);
    EXPECT_EQ(KVAppView::create(), nullptr);
    EXPECT_EQ(KVAppTuiChuView::create(), nullptr);
    EXPECT_EQ(KVADView::create(), nullptr);

    // A Ready own ad shows nothing and reports nothing.
    server.route("/own.png", pngRoute(30, 40, {143, 208, 255, 255}));
    server.route("/v1/api/advert", Route::text(R"({"data":{"advert_id":2,"portrait_image":")" + server.url("/own.png") + R"("}})"));
    identity()->onLoadADHttp();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(identity()->getAds().at(0).picture);
    identity()->showKVAD();
    ASSERT_TRUE(settle());
    EXPECT_EQ(countOnScene<KVADView>(), 0);
    EXPECT_TRUE(receivedOn("/v1/api/advertSuccess").empty());
}

TEST_F(PromoViewsWithoutResources, TheOthersTakeNoTouchAndBreakNothing) {
    addFloor();
    loadApps(someApps(3));
    open(KVAppHomeView::create());
    open(KVAppDiTuView::create());
    open(KVADAppView::create(), 100);
    open(LoadingNativeView::create(), 200);
    if (KVADVideoView* video = KVADVideoView::create()) {
        // Its card is made in code: placeholders at worst, and its close button works.
        open(video, 100);
        step(4);
        tap(video->getChildByName("ad")->getChildByName("close"));
        step(0.4);
        EXPECT_EQ(countOnScene<KVADVideoView>(), 0);
    }
    play(2);
    for (engine::Vec2 p : {engine::Vec2(60, 60), engine::Vec2(100, 330), engine::Vec2(384, 100), engine::Vec2(384, 512)})
        tapAt(p);
    EXPECT_EQ(floorTouches, 4);
    EXPECT_TRUE(opened().empty());
}

}  // namespace
