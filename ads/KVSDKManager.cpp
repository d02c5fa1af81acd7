#include "ads/KVSDKManager.h"

#include "ads/ADBannerView.h"
#include "ads/ADChaYeCeBianView.h"
#include "ads/ADChaYeTuiChuView.h"
#include "ads/ADChaYeView.h"
#include "ads/ADRewardVideoView.h"
#include "ads/KVHttpForm.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/QuibData.h"
#include "framework/QuibSDKManager.h"

namespace {
constexpr const char* kExitName = "tuichu";

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }
}  // namespace

KVSDKManager* KVSDKManager::getInstance() {
    static KVSDKManager* instance = new KVSDKManager();
    return instance;
}

void KVSDKManager::showBanner() {
    // Never two house banners.
    hideBanner();
    // Without a server the banner could never fill: no strip, no backdrop, no lift.
    if (QuibData::getInstance()->getBannerSuccess() || !KVHttpForm::hasServer()) return;
    engine::Scene* scene = runningScene();
    if (!scene) return;
    ADBannerView* banner = ADBannerView::create();
    if (!banner) return;
    scene->addChild(banner, kPopupZOrder);
    QuibSDKManager::changeBanner(false);
}

void KVSDKManager::hideBanner() {
    if (engine::Scene* scene = runningScene()) scene->removeChildByName(ADBannerView::kName, true);
}

void KVSDKManager::onBannerSuccess() { hideBanner(); }

void KVSDKManager::showInterstitial(bool counted) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    if (counted) {
        if (shownCount >= kMaxShown) {
            QuibSDKManager::showAmobInterstial();
            return;
        }
        if (cooling) return;
        cooling = true;
        ++shownCount;
        int started = generation;
        scene->runAction(engine::Sequence::create(engine::DelayTime::create(kCoolingSeconds),
                                                  engine::CallFunc::create([this, started] {
                                                      if (started == generation) cooling = false;
                                                  })));
    }
    // Counted as shown once it is on the screen, whether or not the feed has an ad
    // yet. Without a server the pacing runs all the same, so the hand-over to the
    // network interstitials comes as it would, but there is no popup to show.
    if (!KVHttpForm::hasServer()) return;
    if (ADChaYeView* popup = ADChaYeView::create(1, 3)) scene->addChild(popup, kPopupZOrder);
}

// Turns true at a count of 10, the same point from which showInterstitial hands counted requests
// over.
bool KVSDKManager::getInterstitialMax() const { return shownCount > kMaxShown - 1; }

void KVSDKManager::showRewardVideos() {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    if (ADRewardVideoView* popup = ADRewardVideoView::create()) scene->addChild(popup, kPopupZOrder);
}

void KVSDKManager::showInterstitialTuiChu() {
    engine::Scene* scene = runningScene();
    if (!scene || scene->getChildByName(kExitName)) return;
    if (ADChaYeTuiChuView* popup = ADChaYeTuiChuView::create(1, 3)) {
        // This name is what the check above looks for, so a second request while the dialog is on
        // the scene adds nothing.
        popup->setName(kExitName);
        scene->addChild(popup, kExitZOrder);
    }
}

void KVSDKManager::showInterstitialMoreApp() {
    engine::Scene* scene = runningScene();
    if (!scene || !KVHttpForm::hasServer()) return;
    ADChaYeView* popup = ADChaYeView::create(1, 3);
    if (!popup) return;
    scene->addChild(popup, kPopupZOrder);
    popup->addMoreApp();
}

void KVSDKManager::showInterstitialCeBian() {
    engine::Scene* scene = runningScene();
    if (!scene || !KVHttpForm::hasServer()) return;
    if (ADChaYeCeBianView* popup = ADChaYeCeBianView::create()) scene->addChild(popup, kSideZOrder);
}

void KVSDKManager::resetToDefaults() {
    // The scene may still run a timer from before the reset; it holds the old number, say 0, finds
    // 1 and leaves cooling alone.
    ++generation;
    shownCount = 0;
    cooling = false;
}
