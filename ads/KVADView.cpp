/*
 * Loads the popup's layout, swaps the ad's picture in for a placeholder and slides the whole
 * layout, leaving the grey backdrop still. The picture is taken once from the manager's first ad,
 * so that ad must be in the list before the popup is built. Both slides mark the popup as moving
 * through its opacity; only the arrival marks it in place, and the exit ends by removing it.
 */
#include "ads/KVADView.h"

#include "ads/EffectManager.h"
#include "ads/KVADManager.h"
#include "ads/KVAppManager.h"
#include "ads/KVPromoLayout.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibReaderManager.h"

engine::Node* KVADView::getLayoutChild(const char* name) const {
    engine::Node* ui = getUINode();
    return ui ? ui->getChildByName(name) : nullptr;
}

void KVADView::onRun() {
    addGrayLayer();
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    auto* play = dynamic_cast<engine::Sprite*>(ui->getChildByName("play"));
    if (play && KVAppManager::getInstance()->getCountry() == "zh-CN") play->setTexture(kPlayChinese);
    addChild(ui);
    if (play) EffectManager::getInstance()->playShake(play);

    engine::Node* frame = ui->getChildByName("chaye");
    engine::Node* mark = frame ? frame->getChildByName("icon") : nullptr;
    const std::vector<KVAD_TYPE>& ads = KVADManager::getInstance()->getAds();
    engine::Image* picture = ads.empty() ? nullptr : ads.front().picture.get();
    // The sprite keeps a texture of its own: closing the ad while the popup slides
    // out leaves it drawing.
    engine::Texture2D* texture = picture && !picture->empty() ? engine::Texture2D::createWithImage(picture) : nullptr;
    if (mark && texture) {
        engine::Sprite* shown = engine::Sprite::createWithTexture(texture);
        const engine::Size box = mark->getContentSize();
        const engine::Size size = shown->getContentSize();
        shown->setName("picture");
        shown->setPosition(mark->getPosition());
        // The picture is stretched to the placeholder's drawn box, each axis on its own: a 600 by
        // 400 box at scale 1 and a 300 by 400 picture give 2 and 1.
        shown->setScale(box.width * mark->getScaleX() / size.width, box.height * mark->getScaleY() / size.height);
        frame->addChild(shown, -1);
        // Removed only now, after its position and size were read; with no usable picture it stays
        // in the frame.
        mark->removeFromParent();
    }
    addComeAction();
}

void KVADView::addComeAction() {
    engine::Node* ui = getUINode();
    if (!ui) return;
    setOpacity(KVPromoLayout::kMoving);
    // Read before the layout is moved, since this is where the slide has to end.
    const engine::Vec2 home = ui->getPosition();
    ui->setPositionX(-engine::Director::getInstance()->getWinSize().width / 2);
    ui->runAction(engine::Sequence::create(engine::MoveTo::create(KVPromoLayout::kSlideSeconds, home),
                                           engine::CallFunc::create([this] { setOpacity(KVPromoLayout::kInPlace); })));
}

void KVADView::addExitAction() {
    engine::Node* ui = getUINode();
    setOpacity(KVPromoLayout::kMoving);
    if (!ui) {
        removeFromParent();
        return;
    }
    // From x 375 in a 750 wide window the layout goes to -375, and y stays.
    const engine::Vec2 to(ui->getPositionX() - engine::Director::getInstance()->getWinSize().width, ui->getPositionY());
    ui->runAction(engine::Sequence::create(engine::MoveTo::create(KVPromoLayout::kSlideSeconds, to),
                                           engine::CallFunc::create([this] { removeFromParent(); })));
}
