/*
 * Assembles the title screen, plays its entrance and turns one press on the start button into a
 * scene change. onRun stores the button's layout scale before onTitleStart sets that scale to 0,
 * and both the pulse and the press pop are computed from the stored value. The click node also
 * serves as the mark that the button is spent: onTouchBegan sets it to the button and refuses
 * later touches while it stays there.
 */
#include "menus/HomeView.h"

#include "ads/KVAppHomeView.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "framework/LanguagePaoPaoView.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "menus/RateUsView.h"
#include "menus/YinSiZhengCeShuPingView.h"

using engine::Node;

void HomeView::onRun() {
    Node* bg = QuibReaderManager::getNodeFromStudio("kaichang_bj.csb", ALIGN_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = QuibReaderManager::getNodeFromStudio("kaichang.csb", ALIGN_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    if (Node* start = getStart()) {
        start->setPositionX(384);
        // Has to be read before onTitleStart runs; taken afterwards it would be 0, and the button
        // would stay invisible because its later scales are multiples of this one.
        startScale = start->getScaleX();
    }
    if (Node* common = getLayoutChild("common")) common->setVisible(false);

    if (Node* view = KVAppHomeView::create()) addChild(view);
    if (Node* view = RateUsView::create()) addChild(view);
    if (Node* view = YinSiZhengCeShuPingView::create()) addChild(view);
    if (Node* view = LanguagePaoPaoView::create()) addChild(view);
    onTitleStart();
}

Node* HomeView::getLayoutChild(const char* name) const {
    Node* ui = getUINode();
    return ui ? ui->getChildByName(name) : nullptr;
}

Node* HomeView::getStart() const { return getLayoutChild("start"); }

void HomeView::onTitleStart() {
    if (Node* title = getLayoutChild("title")) {
        // The layout position is kept before the shift, so that the drop ends there: a title at y
        // 700 starts at 1000 and comes back to 700.
        const engine::Vec2 home = title->getPosition();
        title->setPositionY(home.y + kTitleDrop);
        title->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, home)),
                                                  engine::ScaleTo::create(0.1f, 1.1f, 0.8f),
                                                  engine::ScaleTo::create(0.1f, 0.9f, 1.1f),
                                                  engine::ScaleTo::create(0.1f, 1.0f)));
    }
    // Squashed to nothing the button cannot be hit, so the first second is safe.
    if (Node* start = getStart()) start->setScale(0);
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelaySeconds),
                                       engine::CallFunc::create([this] { Action(); })));
}

void HomeView::Action() {
    Node* start = getStart();
    if (!start) return;
    // The first half second also grows the button from 0. With a layout scale of 0.8 it goes from
    // 0 to 0.88, back to 0.8, and then swings between these two.
    start->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.1f * startScale)),
                                 engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, startScale)))));
}

bool HomeView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Node* start = getStart();
    Node* selected = getClickNode();
    // The press has been taken: the button stays spent until the next visit.
    if (selected && selected == start) return false;
    if (selected) setClickNode(nullptr);
    if (touch && getIsClickNode(start, touch->getLocation())) {
        setClickNode(start);
        return true;
    }
    return false;
}

// Only the press is tested against the button, so lifting the finger elsewhere still starts the
// game.
void HomeView::onTouchEnded(engine::Touch*, engine::Event*) {
    Node* start = getStart();
    if (start && getClickNode() == start) onStart();
}

void HomeView::onStart() {
    Node* start = getStart();
    if (!start) return;
    QuibSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    QuibEffectLayer::getInstance()->addParticle("xiaoxing.plist", start);
    // The endless pulse must stop first, or it would go on setting the scale against the pop. The
    // pulse can be cut at any size, hence the reset that follows.
    start->stopAllActions();
    start->setScale(startScale);
    start->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.1f, 1.1f * startScale)),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.1f, startScale)),
        engine::CallFunc::create([] { QuibScreenManager::getInstance()->changeScene(kSceneXuanZe, true); })));
}

void HomeView::onEye() {
    auto eyes = [this](bool open) {
        Node* girl = getLayoutChild("girl");
        if (!girl) return;
        Node* closed = girl->getChildByName("biyan");
        Node* opened = girl->getChildByName("yanjing1");
        // Only the opening call is held back, so once stopBlink is set the eyes close at the next
        // blink and stay closed.
        if (open && stopBlink) return;
        if (closed) closed->setVisible(!open);
        if (opened) opened->setVisible(open);
    };
    // One round is 2.1 s: open for 2 s, shut for 0.1 s. The helper is captured by value because
    // the actions run after this method has returned.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([eyes] { eyes(true); }), engine::DelayTime::create(2.0f),
        engine::CallFunc::create([eyes] { eyes(false); }), engine::DelayTime::create(0.1f))));
}
