#include "ads/KVAppHomeView.h"

#include "ads/KVAppManager.h"
#include "ads/KVSDKManager.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"

namespace {
constexpr const char* kButton = "app_btn";
constexpr const char* kGroup = "app";
}  // namespace

void KVAppHomeView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_LEFT_BOTTOM, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    auto* button = dynamic_cast<engine::Sprite*>(ui->getChildByName(kButton));
    if (button && KVAppManager::getInstance()->getCountry() == "zh-CN") button->setTexture(kPictureChinese);
    addChild(ui);
    // The app group stays folded away until something wobbles it.
    if (engine::Node* group = ui->getChildByName(kGroup)) group->setScaleY(0);
}

engine::Node* KVAppHomeView::getButton() const {
    engine::Node* ui = getUINode();
    return ui ? ui->getChildByName(kButton) : nullptr;
}

bool KVAppHomeView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* button = getButton();
    if (touch && getIsClickNode(button, touch->getLocation())) {
        setClickNode(button);
        return true;
    }
    setClickNode(nullptr);
    return false;
}

void KVAppHomeView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked) return;
    QuibSoundManager::getInstance()->playClickToolDouDou();
    if (clicked->getName() == kButton) KVSDKManager::getInstance()->showInterstitialMoreApp();
}
