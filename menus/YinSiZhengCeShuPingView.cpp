/*
 * Loads a layout, leaves one caption visible for the current language and turns a tap on a caption
 * into a sound and a platform request. The touch handlers share the click node: the start of a
 * touch stores it and the end tests it again.
 */
#include "menus/YinSiZhengCeShuPingView.h"

#include <vector>

#include "engine/Touch.h"
#include "framework/LanguageManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibSoundManager.h"

void YinSiZhengCeShuPingView::onRun() { buildLink(kLayout, ALIGN_BOTTOM_CENTER); }

void YinSiZhengCeShuPingView::buildLink(const std::string& layout, int align) {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(layout, align, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
    addAction();
}

engine::Node* YinSiZhengCeShuPingView::getCaptions() const {
    engine::Node* ui = getUINode();
    return ui ? ui->getChildByName("yinsizhengce") : nullptr;
}

void YinSiZhengCeShuPingView::addAction() {
    engine::Node* captions = getCaptions();
    if (!captions) return;
    const int language = LanguageManager::getInstance()->getCurrentLanguage();
    // The tag must equal the language number exactly; with no match every caption ends up hidden.
    for (engine::Node* caption : captions->getChildren()) caption->setVisible(caption->getTag() == language);
}

bool YinSiZhengCeShuPingView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Cleared first, so a touch that misses leaves no caption from an earlier tap for
    // onTouchEnded.
    setClickNode(nullptr);
    engine::Node* captions = getCaptions();
    if (!touch || !captions) return false;
    // Walks a copy of the child list, which stays valid if the group's children change meanwhile.
    for (engine::Node* caption : std::vector<engine::Node*>(captions->getChildren())) {
        if (getIsClickNode(caption, touch->getLocation())) {
            setClickNode(caption);
            return true;
        }
    }
    return false;
}

void YinSiZhengCeShuPingView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked || !touch || !getIsClickNode(clicked, touch->getLocation())) return;
    QuibSoundManager::getInstance()->onPlayEffect("doudou.mp3");
    QuibSDKManager::onYinSiZhengCe();
}
