// The house rewarded ad, the exit dialog and the side interstitial against a
// local promotion server (and without one).

#include <gtest/gtest.h>

#include "ads/VideoLoadingView.h"
#include "engine/Label.h"
#include "framework/QuibLockManager.h"
#include "tests/ads/HousePopupFixture.h"

using namespace adstest;

namespace {

// --- rewarded ad ---------------------------------------------------------------------------------

class HouseRewardTest : public HousePopupTest, public ::testing::WithParamInterface<bool> {
protected:
    // A locked item waits for the video, behind its waiting curtain, with the music paused.
    void waitForAVideo() {
        // Music has to be playing before the pause below. Otherwise the later check that it is not
        // paused could pass without anything having been resumed.
        QuibSoundManager::getInstance()->onPlayBgSound("sound/bg.mp3");
        QuibSoundManager::getInstance()->onStopBgSoundAD();
        // The curtain goes in under the very name that rewarded() looks up, so its removal is how
        // the tests see the grant.
        QuibUiLayer::getInstance()->addChild(VideoLoadingView::create(), 0,
                                             std::string(QuibLockManager::kVideoLoadingName));
    }
    // Reads the grant indirectly, from the curtain being gone. It is also true if no curtain was
    // ever added, so waitForAVideo() has to run first.
    static bool rewarded() {
        return !QuibUiLayer::getInstance()->getChildByName(QuibLockManager::kVideoLoadingName);
    }
    // The cast is unchecked: the node at this path must be a Label, as it holds the countdown
    // digit.
    static std::string seconds(ADRewardVideoView* popup) {
        return static_cast<engine::Label*>(popup->getLayoutNode("zhuti/close/text"))->getString();
    }
};

TEST_P(HouseRewardTest, CloseComesAfterAThreeSecondCountdownAndGrantsTheReward) {
    const bool withAd = GetParam();
    if (withAd)
        loadFeeds();
    else
        server.route("/v1/api/advert", Route::text("down", 503, "text/plain"));
    waitForAVideo();
    chooser()->showRewardVideos();
    ADRewardVideoView* popup = this->popup<ADRewardVideoView>();
    ASSERT_NE(popup, nullptr);
    engine::Node* close = popup->getLayoutNode("zhuti/close");
    EXPECT_EQ(seconds(popup), "3");
    // By 0.35 s the backdrop has reached its resting opacity of 200. The count is running
    // meanwhile, as the next step shows.
    step(0.35);
    EXPECT_EQ(popup->getLayoutNode("bj")->getOpacity(), 200);
    step(0.7);
    EXPECT_EQ(seconds(popup), "2");
    step(1);
    EXPECT_EQ(seconds(popup), "1");
    // Two seconds and more in, close is still covered: a tap on it does nothing.
    step(0.9);
    // The first child is the cover over close. While it is visible the tap below must neither
    // close the popup nor remove the curtain.
    EXPECT_TRUE(close->getChildren()[0]->isVisible());
    tap(centre(close));
    EXPECT_FALSE(popup->getIsClose());
    EXPECT_FALSE(rewarded());
    step(0.1);
    EXPECT_EQ(seconds(popup), "0");
    EXPECT_FALSE(close->getChildren()[0]->isVisible());
    EXPECT_FALSE(close->getChildren()[1]->isVisible());
    // Play shows from the start, with an ad or still without one.
    EXPECT_TRUE(popup->getLayoutNode("zhuti/wan")->isVisible());

    // The same tap now counts. The closed flag, the reward and the music all change within the
    // tap, before any frame passes; only the popup's removal waits for the exit animation.
    tap(centre(close));
    EXPECT_TRUE(popup->getIsClose());
    EXPECT_TRUE(rewarded());
    EXPECT_FALSE(audio->isMusicPaused());
    step(0.35);
    EXPECT_EQ(this->popup<ADRewardVideoView>(), nullptr);
    // Covers both taps, the one that did nothing and the one that closed: neither may fall through
    // to what lies beneath the popup.
    EXPECT_EQ(belowHeard, 0);
}

// The lambda turns the parameter into a readable suffix, so a failure names the run with or
// without an ad rather than an index.
INSTANTIATE_TEST_SUITE_P(Ad, HouseRewardTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithAnAd" : "WithoutAnAd"; });

// The button and the picture are tapped separately, and each must open the target. No curtain is
// set up here, as the reward is not under test.
TEST_F(HousePopupTest, TappingTheRewardedAdOpensItsTargetAndTheCountdownGoesOn) {
    loadFeeds();
    chooser()->showRewardVideos();
    ADRewardVideoView* popup = this->popup<ADRewardVideoView>();
    settleIn();
    ASSERT_TRUE(popup->getLayoutNode("zhuti/wan")->isVisible());
    tapOn(popup, "zhuti/wan/en");
    tapOn(popup, "zhuti/chatu/kuang");
    EXPECT_EQ(targetsOpened(), 2u);
    // Opening is seen straight after the taps, but the click reports travel to the server, so they
    // have to be waited for.
    ASSERT_TRUE(runUntil([&] { return clicksReported() == 2; }));
    // Added to the time already spent, this takes the count past three seconds. The cover going
    // away shows that opening a target did not stop the countdown.
    step(2.7);
    EXPECT_FALSE(popup->getLayoutNode("zhuti/close")->getChildren()[0]->isVisible());
    EXPECT_FALSE(popup->getIsClose());
    EXPECT_EQ(this->popup<ADRewardVideoView>(), popup);
}

// --- exit dialog ---------------------------------------------------------------------------------

TEST_F(HousePopupTest, QuitEndsTheGameAndStopsTheTransfersFirst) {
    loadFeeds();
    chooser()->showInterstitialTuiChu();
    ADChaYeTuiChuView* dialog = popup<ADChaYeTuiChuView>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getName(), "tuichu");
    step(0.35);
    EXPECT_TRUE(dialog->getLayoutNode("zhuti/wan")->isVisible());
    tapOn(dialog, "zhuti/tuichu/en");
    // Checked with no step after the tap: quitting happens inside the touch handling and waits for
    // no frame or animation.
    EXPECT_EQ(platform->endApplicationCount(), 1);
    EXPECT_TRUE(curl->isShutDown());
    // No exit animation and nothing more: the app goes as it is.
    EXPECT_FALSE(dialog->getIsClose());
    EXPECT_EQ(popup<ADChaYeTuiChuView>(), dialog);
}

TEST_F(HousePopupTest, QuitWorksWhileTheAdIsStillComing) {
    // The advert request stays unanswered for the whole test, so the dialog never gets an ad and a
    // transfer is still pending when quit is tapped.
    server.route("/v1/api/advert", Route::never());
    chooser()->showInterstitialTuiChu();
    ADChaYeTuiChuView* dialog = popup<ADChaYeTuiChuView>();
    step(1);
    // Play shows from the start; with no ad a tap on it opens nothing.
    ASSERT_TRUE(dialog->getLayoutNode("zhuti/wan")->isVisible());
    tapOn(dialog, "zhuti/wan/en");
    EXPECT_EQ(targetsOpened(), 0u);
    // Guards against a tap on play being taken for quit, so the single call counted below belongs
    // to the quit button.
    EXPECT_EQ(platform->endApplicationCount(), 0);
    tapOn(dialog, "zhuti/tuichu/en");
    EXPECT_EQ(platform->endApplicationCount(), 1);
    EXPECT_EQ(platform->countCalls("endApplication"), 1u);
}

TEST_F(HousePopupTest, TheExitDialogsPlayButtonOpensTheAdAndTheDialogStays) {
    loadFeeds();
    chooser()->showInterstitialTuiChu();
    ADChaYeTuiChuView* dialog = popup<ADChaYeTuiChuView>();
    settleIn();
    tapOn(dialog, "zhuti/wan/en");
    tapOn(dialog, "zhuti/chatu/kuang");
    EXPECT_EQ(targetsOpened(), 2u);
    // Lets the button's tap animation finish; its scale is only meaningful at rest.
    step(0.35);
    // The play button rests at 0.8 here.
    EXPECT_FLOAT_EQ(dialog->getLayoutNode("zhuti/wan")->getScaleX(), 0.8f);
    EXPECT_EQ(popup<ADChaYeTuiChuView>(), dialog);
    EXPECT_EQ(platform->endApplicationCount(), 0);
}

// --- side interstitial ---------------------------------------------------------------------------

TEST_F(HousePopupTest, TheSidePanelTakesOnlyItsCloseAndItsFrameAndLeavesAfterClose) {
    loadFeeds();
    chooser()->showInterstitialCeBian();
    ADChaYeCeBianView* side = popup<ADChaYeCeBianView>();
    ASSERT_NE(side, nullptr);
    settleIn();
    EXPECT_TRUE(side->getPictureRow()->getChildren()[0]->getChildren()[0]->isVisible());
    engine::Node* frame = side->getLayoutNode("zhuti/chatu/kuang");
    const engine::Rect box = frame->getBoundingBox();
    // The bounding box is in the coordinates of the frame's parent, so points taken from it must
    // be converted through the parent, not through the frame itself.
    auto at = [&](float x, float y) { return frame->getParent()->convertToWorldSpace({x, y}); };

    // Both taps outside the frame reach the layer below, which makes two. One unit past the right
    // edge misses and one unit inside hits, which pins the touch area to the exact box.
    tap({600, 500});  // the screen beside the panel
    tap(at(box.getMaxX() + 1, box.getMidY()));  // just outside the frame: no margin here
    EXPECT_EQ(belowHeard, 2);
    EXPECT_EQ(targetsOpened(), 0u);
    tap(at(box.getMaxX() - 1, box.getMidY()));
    EXPECT_EQ(belowHeard, 2);
    EXPECT_EQ(targetsOpened(), 1u);

    // Taken before closing, so that the one extra request expected at the end can only come from
    // the close.
    const size_t loads = receivedOn("/v1/api/advert").size();
    tapOn(side, "zhuti/close");
    EXPECT_TRUE(side->getIsClose());
    // Tapped before any step, while the panel has not moved yet: from the moment of closing the
    // frame lets touches through, so the count below goes from 2 to 3 and no target opens.
    tap(at(box.getMidX(), box.getMidY()));
    EXPECT_EQ(belowHeard, 3);
    // Samples the slide out part way, at x of about 225. By 0.35 s in all the panel must be gone.
    step(0.15);
    EXPECT_NEAR(side->getLayoutNode("zhuti")->getPositionX(), 225, 1);
    step(0.2);
    EXPECT_EQ(popup<ADChaYeCeBianView>(), nullptr);
    ASSERT_TRUE(runUntil([&] { return receivedOn("/v1/api/advert").size() == loads + 1; }));
    // The banner is no business of the side panel.
    EXPECT_EQ(platform->countCalls("hideBanner"), 0u);
}

}  // namespace
