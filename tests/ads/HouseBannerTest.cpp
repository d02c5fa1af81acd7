// The house banner against a local promotion server: it rises, takes only the
// touches on its strip and its close button, sinks and gives the banner area back
// on close, and asks for the banner again 20 s later unless it went before.

#include <gtest/gtest.h>

#include "tests/ads/HousePopupFixture.h"

using namespace adstest;

namespace {

class HouseBannerTest : public HousePopupTest {
protected:
    // The banner wanted, as the scene switch asks for it; none from the platform yet.
    ADBannerView* showBanner() {
        QuibSDKManager::showBanner();
        return popup<ADBannerView>();
    }
    static engine::Node* strip(ADBannerView* banner) { return banner->getLayoutNode("zhuti"); }
    void closeBanner(ADBannerView* banner) {
        tapOn(banner, "zhuti/close");
        step(0.35);
    }
};

TEST_F(HouseBannerTest, ItRisesWithItsPictureAndTakesOnlyTouchesOnItsStripAndClose) {
    loadFeeds();
    ADBannerView* banner = showBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 65);
    EXPECT_FLOAT_EQ(strip(banner)->getPositionY(), 44 - 120);
    step(0.35);
    EXPECT_FLOAT_EQ(strip(banner)->getPositionY(), 44);
    // The strip stands on the window's bottom edge, no taller than the banner area.
    const engine::Rect box = banner->getLayoutNode("zhuti/kuang")->getBoundingBox();
    const engine::Vec2 bottom = strip(banner)->convertToWorldSpace({box.getMinX(), box.getMinY()});
    const engine::Vec2 top = strip(banner)->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    EXPECT_GE(bottom.y, 0);
    EXPECT_LE(top.y, 65);
    auto* picture = banner->getPictureRow()->getChildren()[0]->getChildren()[0];
    EXPECT_TRUE(picture->isVisible());

    tap({384, 500});
    tap({20, 30});  // beside the strip
    EXPECT_EQ(belowHeard, 2);
    tapOn(banner, "zhuti/kuang");
    EXPECT_EQ(belowHeard, 2);
    EXPECT_EQ(targetsOpened(), 1u);
    EXPECT_EQ(platform->callsTo("onOpenOther").back().argument.value_or(""), "store://78");
    ASSERT_TRUE(runUntil([&] { return clicksReported() == 1; }));
    step(1);
    EXPECT_EQ(popup<ADBannerView>(), banner);
}

TEST_F(HouseBannerTest, CloseSinksItGivesTheAreaBackAndTwentySecondsLaterANewOneRises) {
    loadFeeds();
    ADBannerView* banner = showBanner();
    engine::WeakPtr<ADBannerView> closed(banner);
    step(0.35);
    tapOn(banner, "zhuti/close");
    step(0.15);
    EXPECT_NEAR(strip(banner)->getPositionY(), 44 - 60, 1);
    step(0.2);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(QuibData::getInstance()->getBannerVisible());
    EXPECT_FALSE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
    // The hidden strip takes no touch.
    tap({384, 20});
    EXPECT_EQ(belowHeard, 1);
    EXPECT_FLOAT_EQ(banner->getLayoutNode("zhuti/close")->getScaleX(), 0.6f);

    // The return comes 20 s after the sink ended.
    step(19.9);
    EXPECT_EQ(popup<ADBannerView>(), banner);
    step(0.15);
    EXPECT_TRUE(closed.expired());
    ADBannerView* next = popup<ADBannerView>();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    EXPECT_LT(strip(next)->getPositionY(), 44);
    EXPECT_EQ(countOnScene<ADBannerView>(), 1);
    EXPECT_TRUE(QuibData::getInstance()->getBannerVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 65);
    // The old banner's going asked its feed for the next ad.
    EXPECT_TRUE(runUntil([&] { return receivedOn("/v1/api/advertNew").size() == 2; }));
}

TEST_F(HouseBannerTest, RemovedWithinTheTwentySecondsItAsksForNothing) {
    struct Case {
        const char* name;
        std::function<void()> within;
    };
    const Case cases[] = {
        {"a scene switch", [] { QuibSDKManager::hideBanner(true); }},
        {"a modal popup", [this] {
             chooser()->showInterstitial(false);
             step(0.35);
             tapOn(popup<ADChaYeView>(), "zhuti/close");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ADBannerView* banner = showBanner();
        step(0.35);
        closeBanner(banner);
        step(5);
        c.within();
        EXPECT_EQ(popup<ADBannerView>(), nullptr);
        step(25);
        EXPECT_EQ(countOnScene<ADBannerView>(), 0);
        EXPECT_FALSE(QuibData::getInstance()->getBannerVisible());
    }
}

TEST_F(HouseBannerTest, APlatformBannerThatLoadsRemovesIt) {
    ASSERT_NE(showBanner(), nullptr);
    platform::FakePlatform::fire(platform::Callback::BannerSuccess);
    frame();
    EXPECT_EQ(countOnScene<ADBannerView>(), 0);
    // And no house banner is offered again.
    QuibSDKManager::showBanner();
    EXPECT_EQ(countOnScene<ADBannerView>(), 0);
}

TEST_F(HouseBannerTest, WithTheServerOffItSpinsAndStillCloses) {
    server.stop();
    ADBannerView* banner = showBanner();
    step(1);
    engine::Node* slot = banner->getPictureRow()->getChildren()[0];
    EXPECT_FALSE(slot->getChildren()[0]->isVisible());
    EXPECT_TRUE(slot->getChildren()[1]->isVisible());
    closeBanner(banner);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
}

}  // namespace
