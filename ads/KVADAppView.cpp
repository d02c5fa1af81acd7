/*
 * Builds the strip from a studio layout, has inherited code fill its slots, and turns taps into
 * app clicks in two steps: the start of a touch stores the slot it hit, and the end of the touch
 * acts on the stored slot. The view's own opacity is the flag for a strip in motion or in place;
 * the slides set it and the touch code tests for it.
 */
#include "ads/KVADAppView.h"

#include "ads/KVAppManager.h"
#include "ads/KVPromoLayout.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"

engine::Node* KVADAppView::getStrip() const {
    engine::Node* ui = getUINode();
    return ui ? ui->getChildByName("app") : nullptr;
}

void KVADAppView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_BOTTOM_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    auto* strip = dynamic_cast<engine::Sprite*>(ui->getChildByName("app"));
    if (strip && KVAppManager::getInstance()->getCountry() == "zh-CN") strip->setTexture(kStripChinese);
    addChild(ui);
    addApp(getStrip(), true, 0);
}

void KVADAppView::addComeAction() {
    engine::Node* strip = getStrip();
    if (!strip) return;
    setOpacity(KVPromoLayout::kMoving);
    const engine::Vec2 home = strip->getPosition();
    // Only y changes, so the strip rises straight up: with home at y 0 and a height of 200 it
    // starts at -200.
    strip->setPositionY(home.y - strip->getContentSize().height);
    strip->runAction(engine::Sequence::create(engine::MoveTo::create(KVPromoLayout::kSlideSeconds, home),
                                              engine::CallFunc::create([this] { setOpacity(KVPromoLayout::kInPlace); })));
}

void KVADAppView::addExitAction() {
    engine::Node* strip = getStrip();
    if (!strip) return;
    setOpacity(KVPromoLayout::kMoving);
    strip->runAction(engine::MoveBy::create(KVPromoLayout::kSlideSeconds,
                                            engine::Vec2(0, -strip->getContentSize().height)));
}

bool KVADAppView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    // The stored slot is cleared before this test: a touch during a slide is claimed but has no
    // slot, so its end does nothing.
    if (!KVPromoLayout::isInPlace(this)) return true;
    engine::Node* slot = touch ? getHitSlot(getStrip(), touch->getLocation()) : nullptr;
    setClickNode(slot);
    return slot != nullptr;
}

void KVADAppView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked) return;
    QuibSoundManager::getInstance()->playClickToolDouDou();
    if (clicked->getParent() && clicked->getParent()->getName() == "app")
        KVAppManager::getInstance()->clickApp(clicked->getTag());
}
