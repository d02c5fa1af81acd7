#include "ads/KVPromoPopupView.h"

#include "ads/EffectManager.h"
#include "ads/KVADManager.h"
#include "ads/KVPromoLayout.h"
#include "engine/Touch.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibSoundManager.h"

void KVPromoPopupView::onEnter() {
    QuibSDKManager::hideBanner(true);
    SUIADView::onEnter();
}

void KVPromoPopupView::onExit() {
    QuibSDKManager::showBanner();
    SUIADView::onExit();
}

bool KVADPopupView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Cleared before the early return, so a touch that starts during a slide cannot set off the
    // node armed by the touch before it.
    setClickNode(nullptr);
    if (!KVPromoLayout::isInPlace(this) || !touch) return true;
    // The close button is tried first, so it wins where it overlaps the ad.
    for (engine::Node* node : {getCloseButton(), getAdNode()})
        if (getIsClickNode(node, touch->getLocation())) {
            setClickNode(node);
            break;
        }
    return true;
}

void KVADPopupView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked) return;
    QuibSoundManager::getInstance()->playClickToolDouDou();
    if (clicked == getCloseButton()) {
        EffectManager::getInstance()->playToFlatToInit(clicked, 1, 1);
        addExitAction();
        KVADManager::getInstance()->closeKVAD();
    } else if (clicked == getAdNode()) {
        KVADManager::getInstance()->clickKVAD();
    }
}
