/*
 * Loads the button's layout, swaps its picture by language, and turns a press into two calls. A
 * touch that begins on the button is claimed and remembered as the click node; the release checks
 * that node by name, then runs the platform action and the report in that order.
 */
#include "menus/RateUsView.h"

#include "ads/KVRateUsManager.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/LanguageManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSDKManager.h"

namespace {
constexpr const char* kButton = "common";
}

void RateUsView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_RIGHT_BOTTOM, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
    auto* button = dynamic_cast<engine::Sprite*>(getButton());
    // The cast gives null both for a missing button and for a node that is not a sprite; the
    // layout then stays as loaded.
    if (!button) return;
    switch (LanguageManager::getInstance()->getCurrentLanguage()) {
        case 1: button->setTexture(kPictureChinese); break;
        case 2: button->setTexture(kPictureEnglish); break;
        default: break;
    }
}

engine::Node* RateUsView::getButton() const {
    engine::Node* ui = getUINode();
    return ui ? ui->getChildByName(kButton) : nullptr;
}

bool RateUsView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* button = getButton();
    if (!touch || !getIsClickNode(button, touch->getLocation())) return false;
    setClickNode(button);
    return true;
}

void RateUsView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked || clicked->getName() != kButton) return;
    QuibSDKManager::onCommon();
    KVRateUsManager::getInstance()->onClickRateUsHttp();
}
