/*
 * Builds an icon's picture, sizes the node from it and drives the selection look. The picture is
 * found again by its child name, so onClickEffect acts on what addFile put there and does nothing
 * before that.
 */
#include "framework/QuibListIconView.h"

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibListView.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibScreenManager.h"

using engine::Sprite;

void QuibListIconView::onClick() {}

engine::Vec2 QuibListIconView::getStartPoint() const {
    auto* list = dynamic_cast<QuibListView*>(getListView());
    // During a drop the list hides its dragged copy but keeps it until onClick has run, so a
    // flight begun there starts where the finger let go. After a tap, or with no list, the icon's
    // own place serves.
    const engine::Node* from = list ? static_cast<const engine::Node*>(list->getDropingView()) : nullptr;
    if (!from) from = this;
    return from->getWorldPosition();
}

void QuibListIconView::addFile(const std::string& file, engine::Texture2D* texture) {
    fileName = file;
    Sprite* sprite = nullptr;
    if (texture) {
        sprite = Sprite::createWithTexture(texture);
        if (!sprite) return;
        addChild(sprite);
        setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setName(kIconName);
        sprite->setScale(0.5f / QuibScreenManager::getInstance()->getScreenSmallScale());
        const engine::Size& size = sprite->getContentSize();
        setContentSize(engine::Size(size.width * 0.125f, size.height * 0.125f));
    } else {
        sprite = Sprite::create(file);
        if (!sprite) return;
        if (engine::Node* picture = getChildByName(kIconName)) {
            picture->addChild(sprite);
        } else {
            addChild(sprite);
            setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            sprite->setName(kIconName);
            const engine::Size& size = sprite->getContentSize();
            // A 200 x 100 picture makes the icon 256 x 128 and puts the sprite's centre at (128,
            // 64), which leaves a margin of 28 and 14 around it.
            setContentSize(engine::Size(size.width * kCellMargin, size.height * kCellMargin));
        }
    }
    sprite->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    QuibLockManager::getInstance()->addIconLock(this);
}

void QuibListIconView::onClickEffect(bool selected) {
    engine::Node* picture = getChildByName(kIconName);
    if (!picture) return;
    picture->setColor(selected ? engine::Color3B::GRAY : engine::Color3B::WHITE);
    // The pulse never ends by itself: without this stop a second selection would add another one,
    // and a deselected picture would go on changing scale after its reset to 1.
    picture->stopAllActions();
    if (selected) {
        picture->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                     engine::ScaleTo::create(kPulseSeconds, 1.0f))));
    } else {
        picture->setScale(1.0f);
    }
}

void QuibListIconView::addBgFile(const std::string& file) {
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    Sprite* bg = Sprite::create(file);
    if (!bg) return;
    addChild(bg, 0, kBgTag);
    setContentSize(bg->getContentSize());
    bg->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}
