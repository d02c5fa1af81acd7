/*
 * Runs a care stage from loading its layouts to the final tap and the "next" button. onRun builds
 * the nodes and starts the blink loop; node names, sounds and blink rule come from getLook(), and
 * a node that is not found is mostly just skipped. Once tapReady is set, a touch on the cream
 * plays a tween that ends in onFinalTapDone, which sets the panel's last step flag and calls
 * onCompletionTest. That shows the button once all steps are done, and the blink rule reads the
 * button's state from then on.
 */
#include "stages/care/CareStageView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/StepOpacity.h"
#include "stages/StageSounds.h"
#include "stages/care/CareToolView.h"

using engine::Node;

void CareStageView::onRun() {
    const Look& look = getLook();
    Node* bg = QuibReaderManager::getNodeFromStudio(look.background, ALIGN_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = QuibReaderManager::getNodeFromStudio(look.layout, look.layoutAlign, SCALE_SMALL);
    // getStageNode() searches below this node, so it must be set before onInitLook and onEye;
    // without it their lookups give null and they do nothing.
    setUINode(ui);
    addChild(ui);
    onPlacementFix();
    if (CareToolView* panel = createPanel()) addChild(panel);
    onInitSound();
    onInitLook();
    onInitJiao();
    onEye();
    tapReady = false;
}

void CareStageView::onInitLook() {
    const Look& look = getLook();
    if (Node* happy = getStageNode(look.happyFace)) happy->setVisible(false);
    // Scaled to 0 and not hidden, because onCompletionTest and runClock bring these two up with
    // ScaleTo, which would not make an invisible node show.
    for (const char* name : {look.popup, "pn_zhong"})
        if (Node* n = getStageNode(name)) n->setScale(0);
    if (Node* cream = getStageNode(look.creamLayer)) cream->setOpacity(kOpacityPending);
}

void CareStageView::setChildrenOpacity(std::initializer_list<const char*> groups, uint8_t opacity) const {
    for (const char* group : groups)
        if (Node* g = getStageNode(group))
            for (Node* child : g->getChildren()) child->setOpacity(opacity);
}

void CareStageView::hideChildren(std::initializer_list<const char*> groups) const {
    for (const char* group : groups)
        if (Node* g = getStageNode(group))
            for (Node* child : g->getChildren()) child->setVisible(false);
}

// Gives null both for no panel and for one whose parent is not this stage, so a caller needs a
// single null test.
CareToolView* CareStageView::ownPanel(CareToolView* panel) const {
    return panel && panel->getParent() == this ? panel : nullptr;
}

void CareStageView::onInitSound() { preloadStageSounds(); }

Node* CareStageView::getStageNode(const std::string& path) const {
    Node* ui = getUINode();
    return ui ? ui->getChildByPath(path) : nullptr;
}

bool CareStageView::isNextShown() {
    return QuibButtonLayer::getInstance()->isNextShown();
}

bool CareStageView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Node* cream = getStageNode(getLook().creamLayer);
    if (!touch || !tapReady || !cream || !getIsClickNode(cream, touch->getLocation())) return false;
    // Cleared before the tween starts: a second tap within kTapSeconds is refused, so
    // onFinalTapDone is not queued twice.
    tapReady = false;
    setClickNode(cream);
    QuibEffectLayer::getInstance()->removeCricleHead();
    // Spawn grows and fades the cream together over the same kTapSeconds, so the callback comes
    // after one such span, not two.
    cream->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kTapSeconds, 2.0f),
                              engine::FadeTo::create(kTapSeconds, getLook().tapFadeTo)),
        engine::CallFunc::create([this] { onFinalTapDone(); })));
    return true;
}

void CareStageView::onTouchMoved(engine::Touch*, engine::Event*) {}

void CareStageView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getClickNode()) setClickNode(nullptr);
}

void CareStageView::onFinalTapDone() {
    tapReady = false;
    const Look& look = getLook();
    // An empty name means no sound. The test reads the first character, so the look must give ""
    // and never null; the same holds for doneSound.
    if (*look.tapSound) onPlayEffect(look.tapSound);
    if (Node* cream = getStageNode(look.creamLayer)) {
        cream->setOpacity(kOpacityPending);
        cream->setScale(0);
        QuibEffectManager::getInstance()->addFinishedPar(cream);
    }
    // The tap is the last step of every care stage.
    if (CareToolView* panel = getPanel(); panel && panel->getFlagCount() > 0)
        panel->setStepFlag(panel->getFlagCount() - 1);
    onCompletionTest();
}

// May be called after any step: it does nothing until all flags are set, and nothing again while
// the button is up, so the popup and sound are not repeated.
void CareStageView::onCompletionTest() {
    CareToolView* panel = getPanel();
    if (!panel || !panel->allStepsDone() || isNextShown()) return;
    QuibButtonLayer::getInstance()->onNextVisible(true);
    const Look& look = getLook();
    if (Node* sad = getStageNode(look.sadFace)) sad->setVisible(false);
    if (Node* happy = getStageNode(look.happyFace)) happy->setVisible(true);
    if (Node* popup = getStageNode(look.popup)) popup->runAction(engine::ScaleTo::create(kPopupSeconds, 1.0f));
    if (*look.doneSound) onPlayEffect(look.doneSound);
}

// Grows the clock for 0.5 s, turns the hand once, then shrinks the clock. With turnSeconds 3,
// ticking runs at about 0.5 s and done at about 3.5 s, while the clock is still shrinking until 4
// s. Without the clock or its hand, done runs at once and ticking is skipped, so the step still
// completes. ticking may be empty, done may not. The lambdas copy both, since they run after this
// method has returned.
void CareStageView::runClock(float turnSeconds, std::function<void()> ticking, std::function<void()> done) {
    Node* clock = getStageNode("pn_zhong");
    Node* hand = clock ? clock->getChildByName("biaozhen") : nullptr;
    if (!clock || !hand) {
        done();
        return;
    }
    clock->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
        engine::CallFunc::create([clock, hand, turnSeconds, ticking, done] {
            QuibSoundManager::getInstance()->onPlayLoopEffect("shizhong.mp3");
            if (ticking) ticking();
            hand->runAction(engine::Sequence::create(
                engine::RotateBy::create(turnSeconds, 360.0f), engine::CallFunc::create([clock, done] {
                    QuibSoundManager::getInstance()->onStopLoopEffect("shizhong.mp3");
                    clock->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.0f)));
                    done();
                })));
        })));
}

void CareStageView::onEye() {
    Node* ui = getUINode();
    if (!ui || !getStageNode(getLook().eyes)) return;
    // Runs on the layout node, with the eyes looked up afresh at each blink. The first call is
    // onBlink(false), so the eyes start open.
    auto* blink = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this] { onBlink(false); }), engine::DelayTime::create(kBlinkOpenSeconds),
        engine::CallFunc::create([this] { onBlink(true); }), engine::DelayTime::create(kBlinkShutSeconds)));
    if (!blink) return;
    blink->setTag(kBlinkActionTag);
    ui->runAction(blink);
}

// The eyes node is the picture of shut eyes: visible while shut, hidden while open.
void CareStageView::onBlink(bool shut) {
    Node* eyes = getStageNode(getLook().eyes);
    if (!eyes) return;
    const Blink rule = getLook().blink;
    if (rule == Blink::StopAfterNext && isNextShown()) {
        // Ends the blink loop along with any other action running on the layout node itself.
        if (Node* ui = getUINode()) ui->stopAllActions();
        eyes->setVisible(false);
        return;
    }
    // Only the shutting is dropped here. If the button appears while the eyes are shut, the loop's
    // next onBlink(false) still opens them, and they stay open.
    if (shut && rule == Blink::OpenAfterNext && isNextShown()) return;
    eyes->setVisible(shut);
}
