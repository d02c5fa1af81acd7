#include "ads/KVAppZhuAnNiuView.h"

#include "ads/KVAppManager.h"
#include "ads/KVHttpForm.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "framework/QuibReaderManager.h"

void KVAppZhuAnNiuView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_NONE, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
    // Without a server there is no app to list: the button is not shown.
    setVisible(KVHttpForm::hasServer());
    ui->setScale(ui->getScaleX() * 0.8f);
    addGunDongAction();
    changeLanguage();
}

void KVAppZhuAnNiuView::changeLanguage() {
    auto* button = dynamic_cast<engine::Sprite*>(getLayoutChild(kButton));
    if (!button) return;
    button->setTexture(KVAppManager::getInstance()->getCountry() == "zh-CN" ? kPictureChinese : kPictureOther);
}

void KVAppZhuAnNiuView::changeScene() {
    setVisible(KVHttpForm::hasServer());
    engine::Node* ui = getUINode();
    if (!ui) return;
    ui->stopAllActions();
    ui->setRotation(0);
    engine::Node* button = getLayoutChild(kButton);
    ui->setPositionX(button ? -2 * button->getContentSize().width : 0);
    // The wobble is started by the slide, on the same node, so the next switch's
    // stopAllActions ends it and no two ever pile up.
    ui->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::MoveTo::create(0.8f, engine::Vec2(0, 0)),
        engine::CallFuncN::create([](engine::Node* node) {
            node->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::RotateTo::create(0.4f, -10), engine::RotateTo::create(0.8f, 10),
                engine::RotateTo::create(0.4f, 0), engine::DelayTime::create(1.8f))));
        })));
}
