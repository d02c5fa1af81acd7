/*
 * Runs QuibSDKManager's static calls against a fake platform that records the calls it gets and
 * returns the answers a test sets. Calls go out to the platform by method name and signature.
 * Reports come back through FakePlatform::fire or the native entry functions and take effect at
 * the next frame, so a test runs frame() between a report and its checks. Both directions meet in
 * QuibData's marks for loaded and wanted ads, which decide whether the platform's ad or a house ad
 * is used. The visible results are read from the scene's nodes, the backdrop, the main layer's
 * height and the recorded audio calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/ADBannerView.h"
#include "ads/ADChaYeView.h"
#include "ads/VideoLoadingView.h"
#include "engine/AudioEngine.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibScreenManager.h"
#include "tests/ads/AdsFixture.h"

using adstest::AdsTest;
using platform::Callback;
using platform::FakePlatform;

namespace {

class QuibSDKManagerTest : public AdsTest {
protected:
    // A server is set, so that the house ads stand in for the platform's.
    void SetUp() override {
        // The address is set after the base set-up, so nothing done there can replace it.
        AdsTest::SetUp();
        KVHttpForm::setBaseAddress(testsupport::kSilentPromoServer);
    }
};

// --- every operation reaches its platform method --------------------------------------

struct PlatformCase {
    const char* label;
    // Must lead to exactly one call of the method below. It sets up the state it depends on
    // itself, because the cases run one after another on the same fixture.
    std::function<void()> run;
    // The platform's name for the operation, which can differ from the native one: addInterstial
    // reaches addAdmobInterstitial.
    const char* method;
    // A JNI method descriptor. The platform looks a method up by name and descriptor together, so
    // a wrong one misses the method even when the name is right.
    const char* signature;
    // Empty when the method takes no argument, which is not the same as an argument that is an
    // empty string.
    std::optional<std::string> argument;
};

// Shared by the test with all methods present and the one with methods missing, so a new operation
// added here is covered by both. The banner height is fetched as text, like the language and
// country, and turned into a number on the native side.
std::vector<PlatformCase> platformCases() {
    const char* v = "()V";
    const char* t = "()Ljava/lang/String;";
    return {
        {"showBanner", [] { QuibSDKManager::showBanner(); }, "showBanner", v, {}},
        {"hideBanner", [] { QuibSDKManager::hideBanner(true); }, "hideBanner", v, {}},
        {"getBannerHeight", [] { QuibSDKManager::getBannerHeight(); }, "getBannerHeight", t, {}},
        {"addInterstial", [] { QuibSDKManager::addInterstial(); }, "addAdmobInterstitial", v, {}},
        {"showAmobInterstial",
         [] {
             // Without the loaded mark the call falls back to the house interstitial and never
             // reaches the platform. A show also uses the mark up, so it has to be set again on
             // each run.
             QuibData::getInstance()->setInterstialSuccess(true);
             QuibSDKManager::showAmobInterstial();
         },
         "showAdmobInterstitial", v, {}},
        {"showNative", [] { QuibSDKManager::showNative(); }, "showNative", v, {}},
        {"closeNative", [] { QuibSDKManager::closeNative(); }, "closeNative", v, {}},
        {"addRewardVideo", [] { QuibSDKManager::addRewardVideo(); }, "addRewardVideo", v, {}},
        {"showRewardVideo", [] { QuibSDKManager::showRewardVideo(); }, "showRewardVideo", v, {}},
        {"showOpen", [] { QuibSDKManager::showOpen(); }, "showOpen", v, {}},
        {"showOpenBack", [] { QuibSDKManager::showOpenBack(); }, "showOpenBack", v, {}},
        {"showExit", [] { QuibSDKManager::showExit(); }, "showExit", v, {}},
        {"showCommon", [] { QuibSDKManager::showCommon(); }, "showCommon", v, {}},
        {"onCommon", [] { QuibSDKManager::onCommon(); }, "onCommon", v, {}},
        {"onYinSiZhengCe", [] { QuibSDKManager::onYinSiZhengCe(); }, "onYinSiZhengCe", v, {}},
        {"showReview", [] { QuibSDKManager::showReview(); }, "showReview", v, {}},
        {"onMore", [] { QuibSDKManager::onMore(); }, "onMore", v, {}},
        {"onOpenOther", [] { QuibSDKManager::onOpenOther("market://details?id=a&b=c"); }, "onOpenOther",
         "(Ljava/lang/String;)V", std::string("market://details?id=a&b=c")},
        {"getLanguage", [] { QuibSDKManager::getLanguage(); }, "getLanguage", t, {}},
        {"getCountry", [] { QuibSDKManager::getCountry(); }, "getCountry", t, {}},
    };
}

TEST_F(QuibSDKManagerTest, EveryOperationCallsItsPlatformMethodOnceWithItsSignature) {
    for (const PlatformCase& c : platformCases()) {
        SCOPED_TRACE(c.label);
        // Some operations make side calls: showBanner also asks for the banner height, and its
        // house banner asks for the country. Left in the record, those would be counted again in
        // the later cases for getBannerHeight and getCountry.
        platform->clearCalls();
        c.run();
        // Filtered by method, since the side calls of an operation are allowed here. Their exact
        // order is checked in the banner tests.
        std::vector<FakePlatform::Call> calls = platform->callsTo(c.method);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, std::string(platform::kAdViewClass));
        EXPECT_EQ(calls[0].signature, c.signature);
        EXPECT_EQ(calls[0].argument, c.argument);
        EXPECT_TRUE(platform->missedCalls().empty());
    }
}

TEST_F(QuibSDKManagerTest, AMissingMethodIsSkippedAndTheOthersStillRun) {
    for (const PlatformCase& c : platformCases()) {
        SCOPED_TRACE(c.label);
        platform->setMissing(c.method);
        platform->clearCalls();
        c.run();
        EXPECT_EQ(platform->countCalls(c.method), 0u);
        // Put back before the next case, so that each case runs with just its own method missing.
        platform->setPresent(c.method);
    }
    // With no platform at all nothing is reachable, and nothing breaks.
    platform::PlatformBridge::setPlatform(nullptr);
    // There is no record to compare with now, so the check is simply that each operation returns.
    for (const PlatformCase& c : platformCases()) c.run();
}

TEST_F(QuibSDKManagerTest, NativeWorkIsDoneBeforeAndWithoutThePlatformMethod) {
    platform->setMissing("showBanner");
    platform->setMissing("hideBanner");
    platform->setMissing("showRewardVideo");
    QuibData* data = QuibData::getInstance();
    // With the platform's banner marked as loaded, no house banner is put up, and the lift below
    // belongs to showBanner's own work.
    data->setBannerSuccess(true);

    QuibSDKManager::showBanner();
    EXPECT_TRUE(data->getBannerVisible());
    EXPECT_TRUE(backdrop()->isVisible());
    // The lift is the platform's height plus 15, here 50 + 15. The height can still be asked,
    // because getBannerHeight is not among the missing methods.
    EXPECT_FLOAT_EQ(mainLayerY(), 65);

    QuibSDKManager::hideBanner(true);
    EXPECT_FALSE(data->getBannerVisible());
    EXPECT_FALSE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 0);

    data->setRewardVideoSuccess(true);
    QuibSDKManager::showRewardVideo();
    // The native side uses up the loaded mark even though the platform method that would play the
    // video is missing.
    EXPECT_FALSE(data->getRewardVideoSuccess());
}

TEST_F(QuibSDKManagerTest, TextResultsPassThroughOrDefaultWhenMissing) {
    platform->setAnswer("getLanguage", "zh-Hans-CN");
    platform->setAnswer("getCountry", "TW");
    EXPECT_EQ(QuibSDKManager::getLanguage(), "zh-Hans-CN");
    EXPECT_EQ(QuibSDKManager::getCountry(), "TW");

    platform->setMissing("getLanguage");
    platform->setMissing("getCountry");
    platform->setMissing("getBannerHeight");
    // A missing text method gives an empty string. The height goes through the same path, and an
    // empty string reads as 0, which leaves the added 15.
    EXPECT_EQ(QuibSDKManager::getLanguage(), "");
    EXPECT_EQ(QuibSDKManager::getCountry(), "");
    EXPECT_EQ(QuibSDKManager::getBannerHeight(), 15);
}

// --- banner height ------------------------------------------------------------------------

TEST_F(QuibSDKManagerTest, BannerHeightReadsLeadingDigitsPlus15ClampedToHalfTheWindow) {
    struct Case {
        const char* text;
        int height;
    };
    // Reading stops at the first character that is not a digit: "49.9" gives 49 + 15 = 64, while
    // "-5" and " 50" stop at once and give 0 + 15. The limit applies to the sum: 496 gives 511,
    // 497 lands exactly on 512, half of a window 1024 high, and 600 would give 615 but is cut to
    // 512. The longest texts do not fit an int and must still end at the limit instead of wrapping
    // round.
    const Case cases[] = {
        {"50", 65},  {"", 15},    {"abc", 15},  {"50px", 65},         {"0", 15},
        {"-5", 15},  {" 50", 15}, {"49.9", 64}, {"496", 511},         {"497", 512},
        {"600", 512}, {"99999999999", 512},     {"99999999999999999999999999", 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform->setAnswer("getBannerHeight", c.text);
        EXPECT_EQ(QuibSDKManager::getBannerHeight(), c.height);
    }
    platform->setMissing("getBannerHeight");
    EXPECT_EQ(QuibSDKManager::getBannerHeight(), 15);
}

TEST_F(QuibSDKManagerTest, BannerHeightClampFollowsTheWindow) {
    // Half of 1920 is 960, so 100 + 15 passes unchanged and 2000 + 15 is cut to 960. A limit kept
    // from the earlier window size would be wrong here.
    engine::Director::getInstance()->setWinSize(engine::Size(1080, 1920));
    platform->setAnswer("getBannerHeight", "100");
    EXPECT_EQ(QuibSDKManager::getBannerHeight(), 115);
    platform->setAnswer("getBannerHeight", "2000");
    EXPECT_EQ(QuibSDKManager::getBannerHeight(), 960);
}

// Works on the parser alone, with the limit passed in, so the int range can be reached without a
// window of that size.
TEST(BannerHeightParse, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(QuibSDKManager::parseBannerHeight("99999999999", INT_MAX), INT_MAX);
    // 400 nines overflow a 64-bit integer as well, so a wider type alone would not do: the value
    // has to stop growing while the digits are read.
    EXPECT_EQ(QuibSDKManager::parseBannerHeight(std::string(400, '9'), INT_MAX), INT_MAX);
    // The edge of the added 15: 2147483632 + 15 is exactly INT_MAX, and one less in the next line
    // gives INT_MAX - 1, so saturation must not set in too early.
    EXPECT_EQ(QuibSDKManager::parseBannerHeight("2147483632", INT_MAX), INT_MAX);
    EXPECT_EQ(QuibSDKManager::parseBannerHeight("2147483631", INT_MAX), INT_MAX - 1);
    // A negative limit means no limit. Read as a real bound, -1 would cut the result below zero;
    // instead the sum saturates at INT_MAX.
    EXPECT_EQ(QuibSDKManager::parseBannerHeight("2147483647", -1), INT_MAX);
    // Only the bytes 0 to 9 count as digits. These two bytes are an Arabic-Indic five in UTF-8, so
    // nothing is read and just the 15 remains.
    EXPECT_EQ(QuibSDKManager::parseBannerHeight("\xd9\xa5", -1), 15);  // a non-ASCII digit
}

// --- banner state --------------------------------------------------------------------------

TEST_F(QuibSDKManagerTest, ShowBannerBeforeAnyPlatformBannerPutsUpTheHouseBanner) {
    QuibSDKManager::showBanner();
    EXPECT_TRUE(QuibData::getInstance()->getBannerVisible());
    EXPECT_EQ(countOnScene<ADBannerView>(), 1);
    EXPECT_EQ(scene->getChildByName("ad_banner")->getLocalZOrder(), 100);
    // The house banner needs the strip too.
    EXPECT_TRUE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 65);
    // The house banner asks its feed for an ad at once (the request names the region).
    EXPECT_EQ(platform->methodNames(), (std::vector<std::string>{"getCountry", "getBannerHeight", "showBanner"}));
}

TEST_F(QuibSDKManagerTest, ShowBannerAfterThePlatformBannerLoadedLiftsWithoutAHouseBanner) {
    QuibData::getInstance()->setBannerSuccess(true);
    QuibSDKManager::showBanner();
    EXPECT_EQ(countOnScene<ADBannerView>(), 0);
    EXPECT_TRUE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 65);
    // No getCountry here: without a house banner no feed request is made. The height is asked
    // before the platform shows its banner.
    EXPECT_EQ(platform->methodNames(), (std::vector<std::string>{"getBannerHeight", "showBanner"}));
}

TEST_F(QuibSDKManagerTest, HideBannerDropsTheLayerAndRemovesTheHouseBannerOnlyWhenAsked) {
    QuibSDKManager::showBanner();
    ASSERT_EQ(countOnScene<ADBannerView>(), 1);

    // With false the house banner stays on the scene while the strip and the lift go. The platform
    // is told to hide in both cases, hence the count of two at the end.
    QuibSDKManager::hideBanner(false);
    EXPECT_FALSE(QuibData::getInstance()->getBannerVisible());
    EXPECT_FALSE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
    EXPECT_EQ(countOnScene<ADBannerView>(), 1);

    QuibSDKManager::hideBanner(true);
    EXPECT_EQ(countOnScene<ADBannerView>(), 0);
    EXPECT_EQ(platform->countCalls("hideBanner"), 2u);
}

TEST_F(QuibSDKManagerTest, BannerSuccessWhileHiddenOnlyMarksItAndTheNextShowLifts) {
    QuibSDKManager::showBanner();
    QuibSDKManager::hideBanner(false);  // the house banner stays, as after its own close
    // The first showBanner has already asked for the height. Clearing the record makes the zero
    // count below speak for the success report alone.
    platform->clearCalls();

    FakePlatform::fire(Callback::BannerSuccess);
    frame();
    EXPECT_TRUE(QuibData::getInstance()->getBannerSuccess());
    // The platform's banner replaces the house one even while hidden, but the layer stays down
    // because no banner is wanted at that moment.
    EXPECT_EQ(countOnScene<ADBannerView>(), 0);
    EXPECT_FALSE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
    EXPECT_EQ(platform->countCalls("getBannerHeight"), 0u);

    QuibSDKManager::showBanner();
    EXPECT_TRUE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 65);
    EXPECT_EQ(countOnScene<ADBannerView>(), 0);
}

TEST_F(QuibSDKManagerTest, BannerSuccessWhileWantedLiftsAtOnceAndASecondReportChangesNothing) {
    QuibData* data = QuibData::getInstance();
    // Set directly instead of through showBanner, which would lift the layer itself and hide
    // whether the report does it.
    data->setBannerVisible(true);
    FakePlatform::fire(Callback::BannerSuccess);
    frame();
    EXPECT_TRUE(backdrop()->isVisible());
    EXPECT_FLOAT_EQ(mainLayerY(), 65);

    // Moved down by hand so that a second lift would show. Left at 65, the layer would look the
    // same whether or not the report had lifted it again.
    QuibMainLayer::getInstance()->setPositionY(0);
    platform->clearCalls();
    FakePlatform::fire(Callback::BannerSuccess);
    frame();
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
    EXPECT_TRUE(platform->calls().empty());
}

TEST_F(QuibSDKManagerTest, TheHeightIsAskedAfreshAtEveryLift) {
    QuibData::getInstance()->setBannerSuccess(true);
    QuibSDKManager::showBanner();
    EXPECT_FLOAT_EQ(mainLayerY(), 65);
    // 90 + 15 = 105. A height remembered from the first lift would leave the layer at 65.
    platform->setAnswer("getBannerHeight", "90");
    QuibSDKManager::showBanner();
    EXPECT_FLOAT_EQ(mainLayerY(), 105);
}

// --- interstitials ---------------------------------------------------------------------------

TEST_F(QuibSDKManagerTest, HouseInterstitialComesOnTheSceneAfterThreeTenthsOfASecond) {
    // The screen leaving in between does not cancel it: the delay is the scene's.
    engine::Node* screen = engine::Node::create();
    QuibMainLayer::getInstance()->addUINode(screen);
    QuibSDKManager::showKVInterstial(true);
    QuibMainLayer::getInstance()->removeAllChildren();

    // The two steps stop at 0.28 and 0.32 seconds, on either side of the 0.3 second delay. The
    // shown count is still 0 at the first stop: it rises when the popup comes, not when it is
    // asked for.
    step(0.28);
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);
    EXPECT_EQ(KVSDKManager::getInstance()->getShownCount(), 0);
    step(0.04);
    ASSERT_EQ(countOnScene<ADChaYeView>(), 1);
    ADChaYeView* popup = findOnScene<ADChaYeView>();
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    EXPECT_EQ(popup->getPage(), 1);
    EXPECT_EQ(popup->getPageCount(), 3);
    EXPECT_EQ(KVSDKManager::getInstance()->getShownCount(), 1);
}

TEST_F(QuibSDKManagerTest, OneLoadedInterstitialIsShownOnceThenTheHouseOneTakesOver) {
    FakePlatform::fire(Callback::InterstialSuccess);
    frame();
    ASSERT_TRUE(QuibData::getInstance()->getInterstialSuccess());

    QuibSDKManager::showAmobInterstial();
    EXPECT_EQ(platform->countCalls("showAdmobInterstitial"), 1u);
    EXPECT_FALSE(QuibData::getInstance()->getInterstialSuccess());
    // Longer than the 0.3 second delay, so a house interstitial scheduled beside the platform's
    // would have appeared by now.
    step(0.5);
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);

    QuibSDKManager::showAmobInterstial();
    // Still one call: with the mark used up, the second show goes to the house interstitial
    // without asking the platform.
    EXPECT_EQ(platform->countCalls("showAdmobInterstitial"), 1u);
    step(0.25);
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);
    step(0.1);
    EXPECT_EQ(countOnScene<ADChaYeView>(), 1);
    // The fallback is not counted.
    EXPECT_EQ(KVSDKManager::getInstance()->getShownCount(), 0);
    EXPECT_FALSE(KVSDKManager::getInstance()->getIsCooling());
}

// --- rewarded video ----------------------------------------------------------------------------

TEST_F(QuibSDKManagerTest, RewardedVideoPausesTheMusicAndUsesUpTheLoadedMark) {
    QuibSoundManager::getInstance()->onPlayBgSound("sound/bg.mp3");
    EXPECT_FALSE(QuibSDKManager::isRewardVideoLoader());
    FakePlatform::fire(Callback::RewardVideoSuccess);
    frame();
    EXPECT_TRUE(QuibSDKManager::isRewardVideoLoader());

    // The mark stands for one loaded video, so showing it clears the mark until the platform
    // reports another.
    QuibSDKManager::showRewardVideo();
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_FALSE(QuibSDKManager::isRewardVideoLoader());
    EXPECT_EQ(platform->countCalls("showRewardVideo"), 1u);

    FakePlatform::fire(Callback::RewardVideoCloseComplete);
    frame();
    EXPECT_FALSE(audio->isMusicPaused());
    // The same track goes on after the video; the close report resumes it and does not choose a
    // new one.
    EXPECT_EQ(audio->currentMusic(), "sound/bg.mp3");
}

TEST_F(QuibSDKManagerTest, BothCloseReportsResumeTheMusicAndTakeTheSpinnerAway) {
    for (Callback close : {Callback::RewardVideoClose, Callback::RewardVideoCloseComplete}) {
        SCOPED_TRACE(std::string(platform::PlatformCallbacks::name(close)));
        QuibSoundManager::getInstance()->onPlayBgSound("sound/bg.mp3");
        // Added afresh in each pass, because the close report of the pass before has taken the
        // spinner away.
        VideoLoadingView* spinner = VideoLoadingView::create();
        QuibUiLayer::getInstance()->addChild(spinner, 0, std::string(QuibLockManager::kVideoLoadingName));
        QuibSDKManager::showRewardVideo();
        ASSERT_TRUE(audio->isMusicPaused());

        FakePlatform::fire(close);
        frame();
        EXPECT_FALSE(audio->isMusicPaused());
        EXPECT_EQ(QuibUiLayer::getInstance()->getChildByName(QuibLockManager::kVideoLoadingName), nullptr);
    }
}

TEST_F(QuibSDKManagerTest, WithSoundOffTheVideoNeitherPausesNorResumesTheMusic) {
    QuibSoundManager::getInstance()->onPlayBgSound("sound/bg.mp3");
    QuibSoundManager::getInstance()->onStopSound();
    // Drops the audio calls made so far, so that the checks below see just those made around the
    // video.
    audio->clear();
    QuibSDKManager::showRewardVideo();
    QuibSDKManager::onRewardVideoClose(true);
    EXPECT_TRUE(audio->callsTo("pauseMusic").empty());
    EXPECT_TRUE(audio->callsTo("resumeMusic").empty());
}

// --- callbacks and threads ------------------------------------------------------------------------

TEST_F(QuibSDKManagerTest, EntriesCalledOnAnotherThreadTakeEffectOnlyAtTheNextFrame) {
    std::thread platformThread([] {
        // Both arguments are null, so these entries must work without using them.
        VARNELLE_AD_ENTRY(ADRewardVideoView, onRewardVideoSuccess)(nullptr, nullptr);
        VARNELLE_AD_ENTRY(ADBannerView, onBannerSuccess)(nullptr, nullptr);
        VARNELLE_AD_ENTRY(ADInterstialView, onInterstialSuccess)(nullptr, nullptr);
    });
    // Joined before the checks, so the entries have certainly returned. Marks that are still false
    // then prove that the work was put off, not that the thread was slow, and nothing reads them
    // while the thread runs.
    platformThread.join();

    QuibData* data = QuibData::getInstance();
    EXPECT_FALSE(data->getRewardVideoSuccess());
    EXPECT_FALSE(data->getBannerSuccess());
    EXPECT_FALSE(data->getInterstialSuccess());

    frame();
    EXPECT_TRUE(data->getRewardVideoSuccess());
    EXPECT_TRUE(data->getBannerSuccess());
    EXPECT_TRUE(data->getInterstialSuccess());
    // Nothing else moved: no banner was wanted.
    EXPECT_FALSE(backdrop()->isVisible());
    EXPECT_FALSE(data->getBannerVisible());
}

TEST_F(QuibSDKManagerTest, CallbacksWithoutRegisteredHandlersDoNothing) {
    platform::PlatformCallbacks::clearHandlers();
    FakePlatform::fire(Callback::RewardVideoSuccess);
    FakePlatform::fire(Callback::BannerSuccess);
    // The frame gives a queued report its chance to act; without it the marks would be false in
    // either case.
    frame();
    EXPECT_FALSE(QuibData::getInstance()->getRewardVideoSuccess());
    EXPECT_FALSE(QuibData::getInstance()->getBannerSuccess());
}

TEST_F(QuibSDKManagerTest, AppOpenReportsOutsideTheLogoScreenAreIgnored) {
    // Scene 0, no screen at all: every report does nothing, and nothing is called.
    for (Callback c : {Callback::OpenSuccess, Callback::OpenFail, Callback::OpenEnd}) FakePlatform::fire(c);
    frame();
    // Nine seconds more, so that a reaction started on a delay would show up too.
    step(9);
    EXPECT_TRUE(platform->calls().empty());
    EXPECT_EQ(QuibScreenManager::getInstance()->getCurrentScene(), 0);
}

}  // namespace
