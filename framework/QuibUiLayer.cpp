/*
 * Holds the popup layer as a per-run singleton and ties the banner's hiding and return to one
 * flag.
 */
#include "framework/QuibUiLayer.h"

#include "framework/LayerSingleton.h"
#include "framework/QuibData.h"
#include "framework/QuibSDKManager.h"

QuibUiLayer* QuibUiLayer::getInstance() { return LayerSingleton<QuibUiLayer>::get(); }

void QuibUiLayer::destroyInstance() { LayerSingleton<QuibUiLayer>::destroy(); }

void QuibUiLayer::addHideBannerUI(engine::Node* node) {
    if (node) addChild(node, 0);
    bannerWasVisible = QuibData::getInstance()->getBannerVisible();
    if (bannerWasVisible) QuibSDKManager::hideBanner(true);
}

void QuibUiLayer::removeHideBannerUI(engine::Node* node) {
    // A node already detached or parented elsewhere is left alone, but the banner step below still
    // runs.
    if (node && node->getParent() == this) removeChild(node, true);
    if (bannerWasVisible) QuibSDKManager::showBanner();
}
