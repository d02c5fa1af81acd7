/*
 * Turns the game's ad and platform requests into PlatformBridge calls, and the platform's reports
 * into changes of QuibData's flags and of the screen. The flags join the two directions: a success
 * report marks an ad as loaded, and the matching show call reads or uses up that mark. The banner
 * needs two marks, loaded and wanted, and changeBanner(true) is tried whenever one of them is set,
 * so they may arrive in either order. registerCallbacks() has to run before reports can reach the
 * handlers here.
 */
#include "framework/QuibSDKManager.h"

#include <climits>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/QuibData.h"
#include "framework/QuibHouseAds.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibOpenAdListener.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformCallbacks.h"

using platform::Callback;
using platform::PlatformBridge;
using platform::PlatformCallbacks;

namespace {

constexpr const char* kBannerBackdrop = "banner_bg";

// Looked up afresh each time, because the backdrop belongs to whichever scene is running. The
// result is null without a scene or a child of that name, so callers test it.
engine::Node* bannerBackdrop() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(kBannerBackdrop) : nullptr;
}

// The logo screen, while it is the current screen of the logo scene.
QuibOpenAdListener* currentLogo() {
    // The scene value alone is not enough: the main layer may hold no screen, or one that is no
    // listener, and then the cast gives null and the report is dropped.
    if (QuibScreenManager::getInstance()->getCurrentScene() != kSceneLogo) return nullptr;
    return dynamic_cast<QuibOpenAdListener*>(QuibMainLayer::getInstance()->getUINode());
}

}  // namespace

void QuibSDKManager::registerCallbacks() {
    // Both close reports end in the same function; the flag tells a video broken off (false) from
    // one watched to its end (true).
    PlatformCallbacks::setHandler(Callback::RewardVideoClose, [] { onRewardVideoClose(false); });
    PlatformCallbacks::setHandler(Callback::RewardVideoCloseComplete, [] { onRewardVideoClose(true); });
    PlatformCallbacks::setHandler(Callback::RewardVideoSuccess, [] { onRewardVideoSuccess(); });
    PlatformCallbacks::setHandler(Callback::BannerSuccess, [] { onBannerSuccess(); });
    PlatformCallbacks::setHandler(Callback::OpenSuccess, [] { onOpenSuccess(); });
    PlatformCallbacks::setHandler(Callback::OpenFail, [] { onOpenFail(); });
    PlatformCallbacks::setHandler(Callback::OpenEnd, [] { onOpenEnd(); });
    PlatformCallbacks::setHandler(Callback::InterstialSuccess, [] { onInterstialSuccess(); });
}

// --- banner ---------------------------------------------------------------------

void QuibSDKManager::showBanner() {
    // The wish has to be stored before changeBanner(true), which returns at once while the banner
    // is not marked as wanted.
    QuibData::getInstance()->setBannerVisible(true);
    changeBanner(true);
    QuibHouseAds::getInstance()->showBanner();
    PlatformBridge::callVoid("showBanner");
}

// The loaded mark stays set here, so the next showBanner() can raise the main layer at once
// without waiting for another report.
void QuibSDKManager::hideBanner(bool alsoHouse) {
    if (engine::Node* backdrop = bannerBackdrop()) backdrop->setVisible(false);
    QuibData::getInstance()->setBannerVisible(false);
    QuibMainLayer::getInstance()->setPositionY(0);
    if (alsoHouse) QuibHouseAds::getInstance()->hideBanner();
    PlatformBridge::callVoid("hideBanner");
}

void QuibSDKManager::changeBanner(bool check) {
    QuibData* data = QuibData::getInstance();
    // Passing false skips both marks and lifts the layer regardless of them.
    if (check && (!data->getBannerSuccess() || !data->getBannerVisible())) return;
    if (engine::Node* backdrop = bannerBackdrop()) backdrop->setVisible(true);
    QuibMainLayer::getInstance()->setPositionY(float(getBannerHeight()));
}

int QuibSDKManager::getBannerHeight() {
    // A missing method reads like a text without digits.
    std::string text = PlatformBridge::callText("getBannerHeight").textOr("");
    // A banner taller than half the window would push the screen out of sight.
    int half = int(engine::Director::getInstance()->getWinSize().height / 2);
    // In a window 640 high the limit is 320: a reported "50" gives 65, while "400" would give 415
    // and is cut to 320.
    return parseBannerHeight(text, half);
}

// "50px" gives 50 + 15 = 65. An empty text and "-20" both give 15, since reading stops at the
// first character that is not a digit.
int QuibSDKManager::parseBannerHeight(const std::string& text, int maxHeight) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // The value is at most INT_MAX before this step, so the product stays near 21 billion and
        // fits. Once saturated, further digits leave it at INT_MAX.
        value = value * 10 + (c - '0');
        // Saturate long before long long could overflow.
        if (value > INT_MAX) value = INT_MAX;
    }
    // Added while the value is still a long long, so a saturated height plus the margin cannot
    // overflow; the next test brings it back into int range.
    value += kBannerMargin;
    if (value > INT_MAX) value = INT_MAX;
    // A negative maxHeight means no limit, while 0 forces the result to 0.
    if (maxHeight >= 0 && value > maxHeight) value = maxHeight;
    return int(value);
}

// --- interstitials ----------------------------------------------------------------

void QuibSDKManager::addInterstial() { PlatformBridge::callVoid("addAdmobInterstitial"); }

void QuibSDKManager::showAmobInterstial() {
    QuibData* data = QuibData::getInstance();
    if (data->getInterstialSuccess()) {
        // The mark is cleared before the call, so a second request that comes before a new success
        // report takes the house interstitial instead.
        data->setInterstialSuccess(false);
        PlatformBridge::callVoid("showAdmobInterstitial");
    } else {
        showKVInterstial(false);
    }
}

void QuibSDKManager::showKVInterstial(bool counted) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene there is nothing to carry the delay, and the request is dropped.
    if (!scene) return;
    // The flag is captured by value because the lambda runs after this function has returned.
    scene->runAction(engine::Sequence::create(
        engine::DelayTime::create(kInterstitialDelay),
        engine::CallFunc::create([counted] { QuibHouseAds::getInstance()->showInterstitial(counted); })));
}

// --- rewarded video -------------------------------------------------------------------

bool QuibSDKManager::isRewardVideoLoader() { return QuibData::getInstance()->getRewardVideoSuccess(); }

// The music stopped here is started again by onRewardVideoClose(), for either kind of close.
void QuibSDKManager::showRewardVideo() {
    QuibSoundManager::getInstance()->onStopBgSoundAD();
    QuibData::getInstance()->setRewardVideoSuccess(false);
    PlatformBridge::callVoid("showRewardVideo");
}

void QuibSDKManager::addRewardVideo() { PlatformBridge::callVoid("addRewardVideo"); }

// --- other platform calls ---------------------------------------------------------------

void QuibSDKManager::showNative() { PlatformBridge::callVoid("showNative"); }
void QuibSDKManager::closeNative() { PlatformBridge::callVoid("closeNative"); }
bool QuibSDKManager::showOpen() { return PlatformBridge::callVoid("showOpen").found(); }
void QuibSDKManager::showOpenBack() { PlatformBridge::callVoid("showOpenBack"); }
void QuibSDKManager::showExit() { PlatformBridge::callVoid("showExit"); }
void QuibSDKManager::showCommon() { PlatformBridge::callVoid("showCommon"); }
void QuibSDKManager::onCommon() { PlatformBridge::callVoid("onCommon"); }
void QuibSDKManager::onYinSiZhengCe() { PlatformBridge::callVoid("onYinSiZhengCe"); }
void QuibSDKManager::showReview() { PlatformBridge::callVoid("showReview"); }
void QuibSDKManager::onMore() { PlatformBridge::callVoid("onMore"); }

void QuibSDKManager::onOpenOther(const std::string& target) { PlatformBridge::callWithText("onOpenOther", target); }

std::string QuibSDKManager::getLanguage() { return PlatformBridge::callText("getLanguage").textOr(""); }

std::string QuibSDKManager::getCountry() { return PlatformBridge::callText("getCountry").textOr(""); }

// --- callbacks ------------------------------------------------------------------------------

void QuibSDKManager::onRewardVideoClose(bool complete) {
    QuibSoundManager::getInstance()->onPlayBgSoundAD();
    QuibLockManager::getInstance()->onRewardVideoClose(complete);
}

void QuibSDKManager::onRewardVideoSuccess() {
    // Stored before the locks are told, so isRewardVideoLoader() already answers true while the
    // icons change.
    QuibData::getInstance()->setRewardVideoSuccess(true);
    QuibLockManager::getInstance()->changeLockIcon();
}

void QuibSDKManager::onBannerSuccess() {
    QuibData* data = QuibData::getInstance();
    // The loaded mark is not cleared in this class, so repeated reports end here and do not reach
    // the house ads again.
    if (data->getBannerSuccess()) return;
    data->setBannerSuccess(true);
    QuibHouseAds::getInstance()->onPlatformBannerLoaded();
    // If no banner is wanted at this moment the call does nothing, and the next showBanner() does
    // the lift.
    changeBanner(true);
}

void QuibSDKManager::onOpenSuccess() {
    if (QuibOpenAdListener* logo = currentLogo()) logo->addOpenSuccess();
}

void QuibSDKManager::onOpenFail() {
    if (QuibOpenAdListener* logo = currentLogo()) logo->addOpenFail();
}

void QuibSDKManager::onOpenEnd() {
    // A second end report (or one after the logo's own timeout) would switch twice.
    QuibOpenAdListener* logo = currentLogo();
    if (logo && !logo->getLogoDone()) logo->addLogo();
}

// Several reports before the next showAmobInterstial() count as one loaded ad, since the mark is a
// plain yes or no.
void QuibSDKManager::onInterstialSuccess() { QuibData::getInstance()->setInterstialSuccess(true); }
