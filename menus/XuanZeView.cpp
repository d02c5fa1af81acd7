/*
 * Runs the choice on two pieces of state: touchEnabled, which opens as the foot's flight starts
 * and closes on ok, and the click node, which carries the pressed picture from touch to release. A
 * pick stores the picture's tag in QuibData, and onAddOK reads it back to decide which picture
 * leaves. The flights are actions on the pictures themselves, so a pick must stop them and use the
 * recorded homes.
 */
#include "menus/XuanZeView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "framework/QuibData.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "menus/StepEndView.h"

using engine::Node;
using engine::Vec2;

void XuanZeView::onRun() {
    Node* bg = QuibReaderManager::getNodeFromStudio("xuanze_bj.csb", ALIGN_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = QuibReaderManager::getNodeFromStudio("xuanze.csb", ALIGN_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    QuibData* data = QuibData::getInstance();
    data->setisLevel6(false);
    data->setisLevel5(false);
    data->setisLevel3(false);
    onAddXuanXiang();
}

Node* XuanZeView::getLayoutChild(const char* name) const {
    Node* ui = getUINode();
    return ui ? ui->getChildByName(name) : nullptr;
}

Node* XuanZeView::getShou() const { return getLayoutChild("shou"); }
Node* XuanZeView::getJiao() const { return getLayoutChild("jiao"); }
Node* XuanZeView::getOk() const { return getLayoutChild("ok"); }

void XuanZeView::onAddXuanXiang() {
    if (Node* ok = getOk()) ok->setVisible(false);
    if (Node* shou = getShou()) {
        // The home must be recorded before the picture is moved aside, as onFlyIn and onChoose
        // both return to it. A home at x = 200 gives a start at x = -200; y is unchanged, so the
        // flight is level.
        shouHome = shou->getPosition();
        shou->setPositionX(-shouHome.x);
        shou->runAction(engine::Sequence::create(
            engine::DelayTime::create(kFlyInDelaySeconds),
            engine::CallFunc::create([this, shou] { onFlyIn(shou, shouHome, false); })));
    }
    if (Node* jiao = getJiao()) {
        jiaoHome = jiao->getPosition();
        jiao->setPositionX(1500);
        // The foot's flight is the one that passes true, so it alone opens the screen to touches.
        jiao->runAction(engine::Sequence::create(
            engine::DelayTime::create(kFlyInDelaySeconds),
            engine::CallFunc::create([this, jiao] { onFlyIn(jiao, jiaoHome, true); })));
    }
}

void XuanZeView::onFlyIn(Node* picture, const Vec2& home, bool enablesTouch) {
    // Both pictures arrive in the same frame; the paced player lets one sound through.
    onPlayEffect("daojuchuxian.mp3");
    // The flight takes 0.5 s and the five scale steps 0.1 s each, so the picture rests at scale
    // 0.8 after 1 s.
    picture->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(0.5f, home)), engine::ScaleTo::create(0.1f, 1.1f, 0.8f),
        engine::ScaleTo::create(0.1f, 0.9f, 1.1f), engine::ScaleTo::create(0.1f, 1.1f, 0.8f),
        engine::ScaleTo::create(0.1f, 0.9f, 1.1f), engine::ScaleTo::create(0.1f, 0.8f)));
    // Set as the flight starts, not when it ends, so a press can catch the pictures in mid-air.
    if (enablesTouch) touchEnabled = true;
}

void XuanZeView::onChoose(Node* chosen, Node* other) {
    setClickNode(chosen);
    QuibData::getInstance()->setXuanZeType(chosen->getTag());
    if (other) {
        // A flight still running, or the endless pulse of an earlier pick, would overwrite the
        // place and scale set next.
        other->stopAllActions();
        other->setPosition(other == getShou() ? shouHome : jiaoHome);
        other->setScale(0.6f);
    }
    chosen->stopAllActions();
    chosen->setPosition(chosen == getShou() ? shouHome : jiaoHome);
    // The pulse starts from whatever scale the picture has, for example 0.6 if it was the unchosen
    // one before.
    chosen->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.8f), engine::ScaleTo::create(0.5f, 0.7f))));
}

bool XuanZeView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touchEnabled || !touch) return false;
    const Vec2 point = touch->getLocation();
    Node* shou = getShou();
    Node* jiao = getJiao();
    // The foot is tested first and wins where the two pictures overlap.
    if (getIsClickNode(jiao, point)) {
        onChoose(jiao, shou);
        return true;
    }
    if (getIsClickNode(shou, point)) {
        onChoose(shou, jiao);
        return true;
    }
    Node* ok = getOk();
    if (getIsClickNode(ok, point)) {
        setClickNode(ok);
        ok->stopAllActions();
        ok->runAction(engine::ScaleTo::create(0.2f, 0));
        // Closed at the press, not at the release, so no further tap can change the pick or start
        // a second scene switch during the delay.
        touchEnabled = false;
        return true;
    }
    return false;
}

void XuanZeView::onTouchEnded(engine::Touch*, engine::Event*) {
    Node* selected = getClickNode();
    Node* ok = getOk();
    // The visibility test lets the pulse start once; later picks find ok already shown and do not
    // stack another on it.
    if (selected && ok && !ok->isVisible()) {
        ok->setVisible(true);
        ok->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.9f))));
    }
    if (selected && selected == ok) {
        onAddOK();
        QuibSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
        if (StepEndView* balloons = StepEndView::create()) QuibMainLayer::getInstance()->addChild(balloons);
        QuibSoundManager::getInstance()->onPlayEffect("hecai.mp3");
        runAction(engine::Sequence::create(engine::DelayTime::create(kMapDelaySeconds), engine::CallFunc::create([] {
                                               QuibScreenManager::getInstance()->changeScene(kSceneMap, true);
                                           })));
    }
    setClickNode(nullptr);
}

// Works from the stored type, since the click node is ok by now. With type 1 and the hand at (200,
// 400), the hand goes to (200, 512) and the foot 1000 to the right; any type but 1 or 2 moves
// nothing.
void XuanZeView::onAddOK() {
    Node* shou = getShou();
    Node* jiao = getJiao();
    auto away = [](Node* node, const Vec2& to) {
        if (node) node->runAction(engine::EaseBackIn::create(engine::MoveTo::create(0.5f, to)));
    };
    switch (QuibData::getInstance()->getXuanZeType()) {
        case 1:
            if (jiao) away(jiao, Vec2(jiao->getPositionX() + 1000, jiao->getPositionY()));
            if (shou) away(shou, Vec2(shou->getPositionX(), 512));
            break;
        case 2:
            if (shou) away(shou, Vec2(shou->getPositionX() - 1000, shou->getPositionY()));
            if (jiao) away(jiao, Vec2(jiao->getPositionX(), 512));
            break;
        default: break;
    }
}
