#include "ads/ADRewardVideoView.h"

#include "ads/ADRewardVideoManager.h"
#include "ads/QuibSDKManager.h"

void ADRewardVideoView::onClose() {
    // Kept alive through the report: the lock work may touch the popup layer.
    engine::RefPtr<ADRewardVideoView> keep(this);
    ADPopupView::onClose();
    QuibSDKManager::onRewardVideoClose(true);
}

void ADRewardVideoView::refreshFeed() { ADRewardVideoManager::getInstance()->onLoadADHttp(); }
