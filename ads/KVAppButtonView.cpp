/*
 * Finds the button afresh in the UI node on each use, and carries the touch from start to lift
 * through the click node.
 */
#include "ads/KVAppButtonView.h"

#include "ads/KVSDKManager.h"
#include "engine/Touch.h"
#include "framework/QuibSoundManager.h"

engine::Node* KVAppButtonView::getButton() const {
    engine::Node* ui = getUINode();
    return ui ? ui->getChildByName(kButton) : nullptr;
}

bool KVAppButtonView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* button = getButton();
    if (touch && getIsClickNode(button, touch->getLocation())) {
        setClickNode(button);
        return true;
    }
    // Forgets the button of an earlier touch, so that onTouchEnded has nothing to act on.
    setClickNode(nullptr);
    return false;
}

void KVAppButtonView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked) return;
    QuibSoundManager::getInstance()->playClickToolDouDou();
    if (clicked->getName() == kButton) KVSDKManager::getInstance()->showInterstitialMoreApp();
}
