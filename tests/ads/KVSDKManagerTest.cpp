/*
 * Asks the ad chooser for each kind of popup and checks what lands on the scene, in what order it
 * is asked for touches, and what closing it sets off. Counted interstitials share one count and
 * one cooling window of 10 s; after ten of them a loaded network interstitial takes over, with an
 * uncounted house one as its fallback. Uncounted requests, the side interstitial and the more-apps
 * panel leave that count alone. The chooser and QuibData are singletons, so within a test each
 * request sees what the earlier ones left, and the order of calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ADBannerView.h"
#include "ads/ADChaYeTuiChuView.h"
#include "ads/ADChaYeView.h"
#include "ads/ADChaYeCeBianView.h"
#include "ads/ADRewardVideoView.h"
#include "app/HeadlessHost.h"
#include "ads/VideoLoadingView.h"
#include "engine/EventDispatcher.h"
#include "framework/QuibLockManager.h"
#include "tests/ads/AdsFixture.h"

using adstest::AdsTest;

namespace {

class KVSDKManagerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        KVHttpForm::setBaseAddress(testsupport::kSilentPromoServer);
    }
    KVSDKManager* chooser() { return KVSDKManager::getInstance(); }
    // Takes them off at once, with no exit to wait for, so the clock stands still here and the
    // tests' sums of seconds hold. The lookup runs afresh each round because several may be up.
    void removeInterstitials() {
        while (ADChaYeView* popup = findOnScene<ADChaYeView>()) popup->removeFromParent();
    }
    void tap(engine::Vec2 p) {
        engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
        d->touchBegan(1, p);
        d->touchEnded(1, p);
    }
    // A listener asked after every popup: whether a touch got through to the screen.
    void listenBelow() {
        auto* below = engine::EventListenerTouchOneByOne::create();
        // The assignment's value, true, also claims the touch. The rewarded popup and the spinner
        // use negative priorities, so 5 puts this listener after them.
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) { return belowHeard = true; };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 5);
    }
    // Not set back within a test: a false at the end covers every tap since listenBelow.
    bool belowHeard = false;
    // As a player closes a popup: once it can be closed, a tap on its close button,
    // then its 0.3 s exit.
    void closeWithItsButton(ADAdvertView* popup, double closableAfter = 0.35) {
        // On null this ends the helper, not the calling test, which runs on to its own checks.
        ASSERT_NE(popup, nullptr);
        step(closableAfter);
        tap(app::HeadlessHost::centreOf(popup->getLayoutNode("zhuti/close")));
        step(0.35);
    }
};

// --- interstitial pacing --------------------------------------------------------------------

TEST_F(KVSDKManagerTest, TenCountedInterstitialsTenSecondsApartThenTheNetworkOne) {
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        // Asked before each showing: still false ahead of the tenth, with nine shown, and true
        // once the loop is over.
        EXPECT_FALSE(chooser()->getInterstitialMax());
        chooser()->showInterstitial(true);
        EXPECT_EQ(countOnScene<ADChaYeView>(), 1);
        EXPECT_EQ(chooser()->getShownCount(), i);
        removeInterstitials();
        // 0.1 s past the window; a wait shorter than 10 s would have the next counted request
        // refused.
        step(10.1);
    }
    EXPECT_TRUE(chooser()->getInterstitialMax());

    // The eleventh goes to the network interstitial when one is loaded ...
    QuibData::getInstance()->setInterstialSuccess(true);
    chooser()->showInterstitial(true);
    EXPECT_EQ(platform->countCalls("showAdmobInterstitial"), 1u);
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);
    EXPECT_EQ(chooser()->getShownCount(), 10);

    // ... and the next, right after it (no cooling any more), to an uncounted house one.
    chooser()->showInterstitial(true);
    EXPECT_EQ(platform->countCalls("showAdmobInterstitial"), 1u);
    // The fallback comes 0.3 s after the request, so it cannot be looked for straight away.
    step(0.35);
    EXPECT_EQ(countOnScene<ADChaYeView>(), 1);
    EXPECT_EQ(chooser()->getShownCount(), 10);
}

TEST_F(KVSDKManagerTest, ACountedRequestInsideTheCoolingWindowShowsNothing) {
    chooser()->showInterstitial(true);
    removeInterstitials();
    // 5 s and just under 10 s after it: nothing, and the window does not start again.
    for (double wait : {5.0, 4.8}) {
        step(wait);
        chooser()->showInterstitial(true);
        EXPECT_EQ(countOnScene<ADChaYeView>(), 0);
        EXPECT_EQ(chooser()->getShownCount(), 1);
        EXPECT_TRUE(chooser()->getIsCooling());
    }
    // Just over 10 s after it: the next one.
    step(0.3);
    // 5.0 + 4.8 + 0.3 = 10.1 s since the showing, but 0.3 s since the last refused request: had a
    // refusal restarted the window, it would still be cooling.
    EXPECT_FALSE(chooser()->getIsCooling());
    chooser()->showInterstitial(true);
    EXPECT_EQ(countOnScene<ADChaYeView>(), 1);
    EXPECT_EQ(chooser()->getShownCount(), 2);
}

TEST_F(KVSDKManagerTest, UncountedRequestsAndTheMoreAppsPanelAlwaysShowAndLeaveThePacingAlone) {
    chooser()->showInterstitial(false);
    chooser()->showInterstitialMoreApp();
    EXPECT_EQ(countOnScene<ADChaYeView>(), 2);
    EXPECT_EQ(chooser()->getShownCount(), 0);
    EXPECT_FALSE(chooser()->getIsCooling());
    // Inside the window of a counted one they still show.
    chooser()->showInterstitial(true);
    chooser()->showInterstitial(false);
    chooser()->showInterstitialMoreApp();
    // Two from before plus three just now; the panel and the interstitials are both ADChaYeView,
    // and nothing was removed.
    EXPECT_EQ(countOnScene<ADChaYeView>(), 5);
    EXPECT_EQ(chooser()->getShownCount(), 1);
    EXPECT_TRUE(chooser()->getIsCooling());
}

TEST_F(KVSDKManagerTest, WithoutAServerOnlyTheExitDialogAndTheRewardedAdComeAndThePacingStillCounts) {
    KVHttpForm::setBaseAddress("");
    chooser()->showBanner();
    chooser()->showInterstitial(false);
    chooser()->showInterstitialMoreApp();
    chooser()->showInterstitialCeBian();
    EXPECT_EQ(scene->getChildByName(ADBannerView::kName), nullptr);
    EXPECT_FALSE(backdrop()->isVisible());
    // With no banner to make room for, the main layer stays down.
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
    EXPECT_EQ(countOnScene<ADChaYeView>() + countOnScene<ADChaYeCeBianView>(), 0);
    // Counted requests count and cool as ever, so the hand-over to the network
    // interstitials comes as it would.
    for (int i = 1; i <= 10; ++i) {
        chooser()->showInterstitial(true);
        // The count rises though nothing is shown, and the window runs too, so the step past it is
        // needed here as well.
        EXPECT_EQ(chooser()->getShownCount(), i);
        EXPECT_TRUE(chooser()->getIsCooling());
        step(10.1);
    }
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);
    EXPECT_TRUE(chooser()->getInterstitialMax());
    QuibData::getInstance()->setInterstialSuccess(true);
    chooser()->showInterstitial(true);
    EXPECT_EQ(platform->countCalls("showAdmobInterstitial"), 1u);
    // Its fallback, 0.3 s later, is an uncounted request: nothing comes.
    chooser()->showInterstitial(true);
    // Past the fallback's delay; checked earlier, the empty scene would prove nothing.
    step(0.35);
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);

    chooser()->showRewardVideos();
    chooser()->showInterstitialTuiChu();
    ADRewardVideoView* rewarded = findOnScene<ADRewardVideoView>();
    ADChaYeTuiChuView* exit = findOnScene<ADChaYeTuiChuView>();
    ASSERT_NE(rewarded, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(rewarded->getIsOwnPicture());
    EXPECT_TRUE(exit->getIsOwnPicture());
}

TEST_F(KVSDKManagerTest, NoRunningSceneShowsNothingAndCountsNothing) {
    engine::Director::getInstance()->reset();
    chooser()->showInterstitial(true);
    chooser()->showRewardVideos();
    chooser()->showInterstitialTuiChu();
    chooser()->showBanner();
    chooser()->hideBanner();
    // A missing scene keeps a counted request from counting, unlike a missing server, where it
    // still counts.
    EXPECT_EQ(chooser()->getShownCount(), 0);
}

// --- house banner ------------------------------------------------------------------------------

TEST_F(KVSDKManagerTest, ThereIsNeverMoreThanOneHouseBanner) {
    chooser()->showBanner();
    chooser()->showBanner();
    EXPECT_EQ(countOnScene<ADBannerView>(), 1);
    chooser()->onBannerSuccess();
    EXPECT_EQ(countOnScene<ADBannerView>(), 0);

    QuibData::getInstance()->setBannerSuccess(true);
    chooser()->showBanner();
    EXPECT_EQ(countOnScene<ADBannerView>(), 0);
}

TEST_F(KVSDKManagerTest, TheHouseBannerClaimsNoTouchAboveIt) {
    chooser()->showBanner();
    frame();
    ADBannerView* banner = findOnScene<ADBannerView>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getName(), "ad_banner");
    EXPECT_EQ(banner->getLocalZOrder(), 100);
    listenBelow();
    tap({384, 512});
    EXPECT_TRUE(belowHeard);
}

TEST_F(KVSDKManagerTest, TheSideInterstitialLiesBelowTheOtherPopups) {
    chooser()->showInterstitialCeBian();
    ADChaYeCeBianView* side = findOnScene<ADChaYeCeBianView>();
    ASSERT_NE(side, nullptr);
    // The rewarded ad and the more-apps panel lie at 100 and the exit dialog at 102, so 99 keeps
    // this one beneath them whichever opened first.
    EXPECT_EQ(side->getLocalZOrder(), 99);
    EXPECT_EQ(chooser()->getShownCount(), 0);
}

// --- exit dialog and rewarded ad -----------------------------------------------------------------

TEST_F(KVSDKManagerTest, TheExitDialogOpensOnceAboveEveryOtherPopup) {
    chooser()->showInterstitialTuiChu();
    chooser()->showInterstitialTuiChu();
    EXPECT_EQ(countOnScene<ADChaYeTuiChuView>(), 1);
    engine::Node* dialog = scene->getChildByName("tuichu");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 102);

    // While it leaves it still counts; once gone, the next opens.
    ADChaYeTuiChuView* popup = findOnScene<ADChaYeTuiChuView>();
    step(0.35);
    tap(app::HeadlessHost::centreOf(popup->getLayoutNode("zhuti/close")));
    // 0.2 s into the 0.3 s exit the dialog is still on the scene, so the request below opens
    // nothing. Had it opened a second one, the lookup by name after another 0.15 s would find it.
    step(0.2);
    chooser()->showInterstitialTuiChu();
    EXPECT_EQ(countOnScene<ADChaYeTuiChuView>(), 1);
    step(0.15);
    EXPECT_EQ(scene->getChildByName("tuichu"), nullptr);
    chooser()->showInterstitialTuiChu();
    EXPECT_EQ(countOnScene<ADChaYeTuiChuView>(), 1);
}

TEST_F(KVSDKManagerTest, ClosingTheHouseRewardedAdCountsAsAWatchedVideo) {
    QuibSoundManager::getInstance()->onPlayBgSound("sound/bg.mp3");
    // The state of a player waiting for a video: music paused for the ad and the spinner up.
    // Without it the last two checks would hold even if closing did nothing.
    QuibSoundManager::getInstance()->onStopBgSoundAD();
    QuibUiLayer::getInstance()->addChild(VideoLoadingView::create(), 0,
                                         std::string(QuibLockManager::kVideoLoadingName));
    chooser()->showRewardVideos();
    ADRewardVideoView* popup = findOnScene<ADRewardVideoView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    closeWithItsButton(popup, 3.05);
    EXPECT_EQ(countOnScene<ADRewardVideoView>(), 0);
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_EQ(QuibUiLayer::getInstance()->getChildByName(QuibLockManager::kVideoLoadingName), nullptr);
}

// --- what every modal house popup does ----------------------------------------------------------

TEST_F(KVSDKManagerTest, AModalPopupHidesTheBannerWhileUpAndAsksItBackWhenItLeaves) {
    QuibData* data = QuibData::getInstance();
    data->setBannerSuccess(true);
    QuibSDKManager::showBanner();
    // ASSERT, because the 0 and the 65 checked later mean something only if the banner has lifted
    // the layer first.
    ASSERT_FLOAT_EQ(mainLayerY(), 65);

    chooser()->showInterstitial(false);
    EXPECT_FALSE(data->getBannerVisible());
    EXPECT_FALSE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
    frame();

    // It swallows the taps (nothing below hears them) until it is closed.
    listenBelow();
    tap({300, 300});
    EXPECT_FALSE(belowHeard);
    closeWithItsButton(findOnScene<ADChaYeView>());
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);
    EXPECT_TRUE(data->getBannerVisible());
    EXPECT_TRUE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 65);

    // Without a banner wanted at the start, none is asked for at the end.
    QuibSDKManager::hideBanner(true);
    chooser()->showInterstitial(false);
    closeWithItsButton(findOnScene<ADChaYeView>());
    // The popup brings back only what it hid: no banner was wanted when it opened, so none
    // returns.
    EXPECT_FALSE(data->getBannerVisible());
    // Covers the two closing taps too: they were swallowed just like the one at 300, 300.
    EXPECT_FALSE(belowHeard);
}

TEST_F(KVSDKManagerTest, AdPopupsAreAskedBeforeTheSpinnerAndTheSpinnerBeforeTheScreen) {
    VideoLoadingView* spinner = VideoLoadingView::create();
    QuibUiLayer::getInstance()->addChild(spinner);
    chooser()->showRewardVideos();
    frame();
    ADRewardVideoView* popup = findOnScene<ADRewardVideoView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(spinner->getTouchPriority(), -2);
    // Lower numbers are asked first, so -1002 comes before -2 although the spinner was added
    // earlier.
    EXPECT_EQ(popup->getTouchPriority(), -1002);
    closeWithItsButton(popup, 3.05);
    EXPECT_EQ(countOnScene<ADRewardVideoView>(), 0);
}

}  // namespace
