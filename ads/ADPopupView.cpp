#include "ads/ADPopupView.h"

#include "ads/QuibSDKManager.h"
#include "engine/Ref.h"
#include "framework/QuibData.h"

void ADPopupView::onEnter() {
    bannerWasVisible = QuibData::getInstance()->getBannerVisible();
    QuibSDKManager::hideBanner(true);
    SUIADView::onEnter();
}

void ADPopupView::onExit() {
    if (bannerWasVisible) QuibSDKManager::showBanner();
    refreshFeed();
    SUIADView::onExit();
}

void ADPopupView::onRun() { addGrayLayer(); }

bool ADPopupView::onTouchBegan(engine::Touch*, engine::Event*) { return !getIsClose(); }

void ADPopupView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!getIsClose()) onClose();
}

void ADPopupView::onClose() {
    setIsClose(true);
    removeFromParent();
}
