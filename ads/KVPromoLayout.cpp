/*
 * Gives sliding views their movement, scroll area and touch rules, and keeps no state of its own.
 * A view's opacity doubles as its state: both slides set kMoving at their start, and only the end
 * of the slide in sets kInPlace, so beginBackOrScroll ignores touches during either. addScrollView
 * comes before showFromTop: the first takes the content in, the second sizes the area once the
 * content's height is known.
 */
#include "ads/KVPromoLayout.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "ads/EffectManager.h"
#include "framework/QuibBaseView.h"
#include "framework/QuibSoundManager.h"

namespace KVPromoLayout {

void addComeAction(engine::Node* view) {
    if (!view) return;
    const float width = engine::Director::getInstance()->getWinSize().width;
    view->setOpacity(kMoving);
    view->setPositionX(-width);
    view->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0, 0)),
                                             engine::CallFuncN::create([](engine::Node* n) { n->setOpacity(kInPlace); })));
}

void addExitAction(engine::Node* view) {
    if (!view) return;
    const float width = engine::Director::getInstance()->getWinSize().width;
    // Nothing in this sequence sets kInPlace again, so the view takes no more taps before it is
    // removed at the end of the slide.
    view->setOpacity(kMoving);
    view->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(-width, 0)),
                                             engine::RemoveSelf::create()));
}

bool isInPlace(const engine::Node* view) { return view && view->getOpacity() == kInPlace; }

float getTopInset() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect safe = director->getSafeAreaRect();
    // y grows upwards, so this is the gap above the safe area's top edge: a height of 1024 with an
    // area from 34 and 946 high gives 1024 - 980 = 44.
    return director->getWinSize().height - (safe.origin.y + safe.size.height);
}

engine::Sprite* addSpinner(engine::Node* parent, const engine::Vec2& position, float scale) {
    if (!parent) return nullptr;
    engine::Sprite* spinner = engine::Sprite::create("kvad/loading.png");
    if (!spinner) return nullptr;
    spinner->setName("loader_view");
    spinner->setScale(scale);
    spinner->setPosition(position);
    // The reset to 0 lets each two-second round start from the same angle as the first instead of
    // from 360.
    spinner->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(1.0f, 180), engine::RotateTo::create(1.0f, 360),
                                 engine::CallFuncN::create([](engine::Node* n) { n->setRotation(0); }))));
    parent->addChild(spinner);
    return spinner;
}

engine::ScrollView* addScrollView(engine::Node* view, float height, engine::Node* content) {
    if (!view) return nullptr;
    const float width = engine::Director::getInstance()->getWinSize().width;
    engine::ScrollView* scroll = engine::ScrollView::create(engine::Size(width, height));
    if (!scroll) return nullptr;
    scroll->setName("scroll_view");
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setAnchorPoint(engine::Vec2(0, 0));
    // Puts the area's lower left corner on the window's, judged by where the view is now, so call
    // this before the view is moved aside.
    scroll->setPosition(view->convertToNodeSpace(engine::Vec2(0, 0)));
    view->addChild(scroll);
    if (content) {
        // Holds the content while it has no parent; without this, leaving the old parent could
        // destroy it before the container takes it.
        content->retain();
        content->removeFromParentAndCleanup(false);
        scroll->getContainer()->addChild(content);
        content->release();
    }
    return scroll;
}

void showFromTop(engine::ScrollView* scroll, engine::Node* content, float height) {
    if (!scroll) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    scroll->setContentSize(engine::Size(win.width, height));
    // Keeps the content's distance from the top: at height 1344 in a window of 1024 it rises by
    // 320, so an item at 924, 100 below the top, moves to 1244, again 100 below. The shift adds to
    // the current position, so a second call moves it again.
    if (content) content->setPositionY(content->getPositionY() + height - win.height);
    scroll->setContentOffset(scroll->minContainerOffset(), false);
}

// Returns true only when the scroll area gets the touch. False means either a press on the back
// button or an ignored touch, and the click node tells which: the button or null. The view must
// not be null.
bool beginBackOrScroll(QuibBaseView* view, engine::Node* back, engine::ScrollView* scroll, engine::Touch* touch) {
    view->setClickNode(nullptr);
    if (!isInPlace(view) || !touch) return false;
    if (view->getIsClickNode(back, touch->getLocation())) {
        view->setClickNode(back);
        return false;
    }
    if (scroll) scroll->onTouchBegan(touch);
    return true;
}

void endOnButton(engine::Node* view, engine::Node* button) {
    QuibSoundManager::getInstance()->playClickToolDouDou();
    // Any other button only makes the click sound.
    if (button->getName() != "fanhui") return;
    EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
    addExitAction(view);
}

}  // namespace KVPromoLayout
