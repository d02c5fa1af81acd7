#include "framework/QuibUiLayer.h"

#include "ads/QuibSDKManager.h"
#include "framework/QuibData.h"

namespace {
engine::RefPtr<QuibUiLayer>& instance() {
    static engine::RefPtr<QuibUiLayer> layer;
    return layer;
}
}  // namespace

QuibUiLayer* QuibUiLayer::getInstance() {
    if (!instance()) instance() = engine::createObject<QuibUiLayer>();
    return instance().get();
}

void QuibUiLayer::destroyInstance() {
    if (QuibUiLayer* layer = instance().get()) {
        layer->removeFromParent();
        layer->removeAllChildren();
    }
    instance().reset();
}

void QuibUiLayer::addHideBannerUI(engine::Node* node) {
    if (node) addChild(node, 0);
    bannerWasVisible = QuibData::getInstance()->getBannerVisible();
    if (bannerWasVisible) QuibSDKManager::hideBanner(true);
}

void QuibUiLayer::removeHideBannerUI(engine::Node* node) {
    if (node && node->getParent() == this) removeChild(node, true);
    if (bannerWasVisible) QuibSDKManager::showBanner();
}
