/*
 * Shows one picture for the current language and turns a tap on it into a chooser. onRun builds
 * the layout and addAction picks the picture from it. The start of a touch remembers the picture
 * hit, and its end acts on that picture only. A language set later does not show until addAction
 * runs again.
 */
#include "framework/LanguagePaoPaoView.h"

#include "engine/Touch.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageView.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"

void LanguagePaoPaoView::onRun() {
    engine::Node* ui =
        QuibReaderManager::getNodeFromStudio("language/language_paopao.csb", ALIGN_RIGHT_BOTTOM, SCALE_SMALL, 680, 1024);
    // Has to come before addAction, which finds "paopao" through the UI node.
    setUINode(ui);
    addChild(ui);
    addAction();
}

engine::Node* LanguagePaoPaoView::getPaoPao() const {
    engine::Node* ui = getUINode();
    return ui ? ui->findDescendant("paopao") : nullptr;
}

void LanguagePaoPaoView::addAction() {
    engine::Node* paopao = getPaoPao();
    if (!paopao) return;
    const LANGUAGE_TYPE language = LanguageManager::getInstance()->getCurrentLanguage();
    for (engine::Node* picture : paopao->getChildren()) picture->setVisible(false);
    if (engine::Node* shown = paopao->getChildByTag(language)) shown->setVisible(true);
}

bool LanguagePaoPaoView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // onTouchEnded leaves the click node set, so the picture of the last touch is dropped here.
    setClickNode(nullptr);
    engine::Node* paopao = getPaoPao();
    if (!paopao) return false;
    for (engine::Node* picture : paopao->getChildren()) {
        // Hidden pictures never pass, so only the shown one can be tapped.
        if (getIsClickNode(picture, touch->getLocation())) {
            setClickNode(picture);
            return true;
        }
    }
    return false;
}

void LanguagePaoPaoView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* clicked = getClickNode();
    // Lifting the finger away from the picture cancels the tap.
    if (!clicked || !getIsClickNode(clicked, touch->getLocation())) return;
    QuibSoundManager::getInstance()->onPlayEffect("doudou.mp3");
    if (LanguageView* chooser = LanguageView::create()) QuibUiLayer::getInstance()->addChild(chooser);
}
