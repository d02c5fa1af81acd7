/*
 * Starts ready-made animations and returns at once, keeping no state between calls. Methods that
 * take a node do nothing on null, and those that loop go on until the node's actions are stopped
 * or the node goes. The flash, the curtain and the flying label are nodes of their own on the
 * effect layer, which remove themselves at the end of their sequence.
 */
#include "ads/EffectManager.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"

namespace {

// A picture on the effect layer, centred on the window and stretched over it.
engine::Sprite* addWindowCover(const char* file, uint8_t opacity) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(win.width / 2, win.height / 2);
    // Each axis is scaled by itself, so the aspect ratio is not kept: a 100 x 200 picture on a 768
    // x 1024 window gets 7.68 and 5.12. The test avoids dividing by zero.
    if (size.width > 0 && size.height > 0) sprite->setScale(win.width / size.width, win.height / size.height);
    sprite->setOpacity(opacity);
    QuibEffectLayer::getInstance()->addChild(sprite, EffectManager::kEffectZOrder);
    return sprite;
}

// ScaleTo takes absolute scales, so the resting scale is multiplied in. For 2 and 1 the steps are
// (2.2, 0.7), (1.8, 1.1) and back to (2, 1).
engine::FiniteTimeAction* squash(float sx, float sy) {
    const float t = EffectManager::kSquashStepSeconds;
    return engine::Sequence::create(engine::ScaleTo::create(t, 1.1f * sx, 0.7f * sy),
                                    engine::ScaleTo::create(t, 0.9f * sx, 1.1f * sy),
                                    engine::ScaleTo::create(t, sx, sy));
}

}  // namespace

EffectManager* EffectManager::getInstance() {
    static EffectManager* instance = new EffectManager();
    return instance;
}

void EffectManager::addXuanZhuanLoading(engine::Node* node) {
    if (!node) return;
    // The turn ends at 360, which looks the same as 0, so the reset is not seen and each round
    // starts from 0 again.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(kSpinHalfTurnSeconds, 180), engine::RotateTo::create(kSpinHalfTurnSeconds, 360),
        engine::CallFuncN::create([](engine::Node* n) { n->setRotation(0); }))));
}

void EffectManager::playToFlatToInit(engine::Node* node, float sx, float sy) {
    if (!node) return;
    // Keeps quick taps from stacking squashes, but also ends any other action on the node, a shake
    // or spin included. The resting scale comes from the caller because the current one may be
    // that of a squash cut short.
    node->stopAllActions();
    node->runAction(squash(sx, sy));
}

void EffectManager::playShake(engine::Node* node) {
    if (!node) return;
    // The first swing goes from the current angle to -15; after that each one covers 30 degrees in
    // 0.5 s. It never settles upright by itself.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(0.5f, -15), engine::RotateTo::create(0.5f, 15))));
}

void EffectManager::playBySmallToBig(engine::Node* node, float sx, float sy) {
    if (!node) return;
    // The start is forced to 0, so the node grows from nothing whatever its scale was; the easing
    // overshoots sx and sy before settling.
    node->setScale(0);
    node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, sx, sy)));
}

void EffectManager::playByBigToSmall(engine::Node* node, float sx, float sy) {
    if (!node) return;
    // Sets the starting scale itself, unlike PlayToSmall, which shrinks from whatever scale the
    // node has. Both leave the node in the tree at scale 0.
    node->setScale(sx, sy);
    node->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0)));
}

void EffectManager::PlayToSmall(engine::Node* node) {
    if (!node) return;
    node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 0)));
}

void EffectManager::playToFineToWide(engine::Node* node) {
    if (!node) return;
    // The current scale is taken as the resting one, so call this on a node at rest with equal
    // axes. At 0.5 the width goes to 0.4 and back while the height stays.
    const float s = node->getScale();
    node->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 0.8f * s, s)),
                                             engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, s, s))));
}

void EffectManager::playJump(engine::Node* node) {
    if (!node) return;
    // The position is read once, so a node moved during the loop is drawn back to where it stood
    // at the call.
    node->runAction(engine::RepeatForever::create(engine::JumpTo::create(0.5f, node->getPosition(), 50, 1)));
}

void EffectManager::addToolEffect(engine::Node* node) {
    if (!node) return;
    QuibSoundManager::getInstance()->onPlayEffect("daojuchuxian.mp3");
    const engine::Vec2 p = node->getPosition();
    node->setVisible(true);
    // The node comes in from the side it is nearer to: a resting x of 500 starts at 1268, one of
    // 100 at -668.
    node->setPosition(p.x >= 384 ? p.x + 768 : p.x - 768, p.y);
    // The shake is chained behind the move, so it starts only once the node is in place.
    node->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(1.0f, p)),
                                             engine::CallFuncN::create([this](engine::Node* n) { playShake(n); })));
}

void EffectManager::addDuiGou(engine::Node* node) {
    if (!node) return;
    engine::Sprite* tick = engine::Sprite::create("ed_anniu/duigou.png");
    if (!tick) return;
    // Anchored at its foot, the tick stretches upward from the node's bottom edge during the
    // squash.
    tick->setAnchorPoint(engine::Vec2(0.5f, 0));
    tick->setPosition(node->getContentSize().width / 2, 0);
    node->addChild(tick);
    tick->runAction(squash(1, 1));
}

void EffectManager::addFlyLabel(std::string text, engine::Vec2 from, engine::Vec2 to) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "shu.fnt", engine::LabelBMFont::HAlign::Left);
    if (!label) return;
    label->setScale(QuibScreenManager::getInstance()->getScreenBigScale());
    label->setPosition(from);
    QuibEffectLayer::getInstance()->addChild(label);
    // Both points are in the effect layer's coordinates, since the label is its child.
    label->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, to), engine::RemoveSelf::create()));
}

void EffectManager::addPrintScreen() {
    QuibSoundManager::getInstance()->onPlayEffect("printscreen/xiangji.mp3");
    engine::Sprite* flash = addWindowCover("printscreen/effect.png", 100);
    if (!flash) return;
    // Four steps of 0.05 s make two blinks in 0.2 s. Without the picture only the sound plays.
    flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.05f, 255), engine::FadeTo::create(0.05f, 100),
                                              engine::FadeTo::create(0.05f, 255), engine::FadeTo::create(0.05f, 100),
                                              engine::RemoveSelf::create()));
}

void EffectManager::addZhuanChang() {
    engine::Sprite* curtain = addWindowCover("hei.png", 0);
    if (!curtain) return;
    // The curtain is at full opacity from 0.5 s to 1.5 s and gone at 2 s; nothing here tells the
    // caller when, so a change behind it has to be timed to that second.
    curtain->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 255), engine::DelayTime::create(1.0f),
                                                engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()));
}
