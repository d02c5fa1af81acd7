#include "ads/KVHouseAds.h"

#include "ads/ADBannerManager.h"
#include "ads/ADChaYeManager.h"
#include "ads/ADIamgeManager.h"
#include "ads/ADRewardVideoManager.h"
#include "ads/KVADManager.h"
#include "ads/KVAppManager.h"
#include "ads/KVAppZhuAnNiuView.h"
#include "ads/KVCheckManager.h"
#include "ads/KVSDKManager.h"
#include "ads/KVYinSiManager.h"
#include "ads/VideoLoadingView.h"
#include "framework/QuibRunReset.h"

void KVHouseAds::install() {
    static KVHouseAds ads;
    QuibHouseAds::install(&ads);
    QuibRunReset::add("house banner and interstitials", [] { KVSDKManager::getInstance()->resetToDefaults(); });
    QuibRunReset::add("own ad feed", [] { KVADManager::getInstance()->resetToDefaults(); });
    QuibRunReset::add("more apps", [] { KVAppManager::getInstance()->resetToDefaults(); });
    QuibRunReset::add("privacy text", [] { KVYinSiManager::getInstance()->resetToDefaults(); });
    QuibRunReset::add("banner feed", [] { ADBannerManager::getInstance()->resetToDefaults(); });
    QuibRunReset::add("interstitial feed", [] { ADChaYeManager::getInstance()->resetToDefaults(); });
    QuibRunReset::add("rewarded feed", [] { ADRewardVideoManager::getInstance()->resetToDefaults(); });
    QuibRunReset::add("promotion pictures", [] { ADIamgeManager::getInstance()->resetToDefaults(); },
                      "a picture at a promotion address does not change, so a new run keeps the downloads");
}

void KVHouseAds::showBanner() { KVSDKManager::getInstance()->showBanner(); }

void KVHouseAds::hideBanner() { KVSDKManager::getInstance()->hideBanner(); }

void KVHouseAds::onPlatformBannerLoaded() { KVSDKManager::getInstance()->onBannerSuccess(); }

void KVHouseAds::showInterstitial(bool counted) { KVSDKManager::getInstance()->showInterstitial(counted); }

bool KVHouseAds::getInterstitialMax() { return KVSDKManager::getInstance()->getInterstitialMax(); }

void KVHouseAds::showExitInterstitial() { KVSDKManager::getInstance()->showInterstitialTuiChu(); }

void KVHouseAds::showRewardVideos() { KVSDKManager::getInstance()->showRewardVideos(); }

engine::Node* KVHouseAds::makeVideoSpinner() { return VideoLoadingView::create(); }

void KVHouseAds::startFeeds() {
    KVCheckManager::getInstance()->onCheckHttp();
    ADBannerManager::getInstance()->onLoadADHttp();
    ADChaYeManager::getInstance()->onLoadADHttp();
    ADRewardVideoManager::getInstance()->onLoadADHttp();
}

std::string KVHouseAds::getIdentity() { return KVADManager::getInstance()->getMac_Ip(); }

void KVHouseAds::setIdentity(const std::string& identity) { KVADManager::getInstance()->setMac_Ip(identity); }

QuibBaseView* KVHouseAds::makeAppButton() { return KVAppZhuAnNiuView::create(); }

void KVHouseAds::onLanguageChanged(bool chinese) {
    KVAppManager* apps = KVAppManager::getInstance();
    apps->clearAppList();
    KVYinSiManager::getInstance()->setText("");
    apps->setCountry(chinese ? "zh-CN" : "en-US");
}
