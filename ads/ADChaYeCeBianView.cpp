/*
 * Slides a side panel in, shows the portrait row in it and removes the view after it has slid out
 * again. The resting place saved by addComeAction() is used by addExitAction(), and the close flag
 * bars touches in between.
 */
#include "ads/ADChaYeCeBianView.h"

#include "ads/ADChaYeManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "framework/QuibReaderManager.h"

void ADChaYeCeBianView::onRun() {
    built = addLayout("adnew/shuping/ad_chaye_cebian.csb", ALIGN_LEFT_MIDDLE, SCALE_SMALL);
    if (!built) return;
    pictureRow = addMaskTo("zhuti/chatu", "adnew/12.png", {0, 28}, "adnew/shuping/ad_chaye_cebian_tu.csb");
    addComeAction();
    addPngLoading();
    addPng();
}

ADFeedManager* ADChaYeCeBianView::getFeed() const { return ADChaYeManager::getInstance(); }

bool ADChaYeCeBianView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Once close was tapped the panel takes no more touches, so neither a second close nor a tap
    // on the ad can start while it slides out.
    if (getIsClose()) return false;
    return armFirstHit(touch, {{"zhuti/close", "zhuti/close"}, {"zhuti/chatu/kuang", "zhuti/chatu"}});
}

void ADChaYeCeBianView::onTap(const std::string& name, engine::Node* control) {
    if (name == "close") {
        squash(control, 0.6f, 0.6f);
        addExitAction();
        setIsClose(true);
    } else if (name == "chatu") {
        ADChaYeManager::getInstance()->clickKVAD();
    }
}

void ADChaYeCeBianView::addComeAction() {
    engine::Node* panel = getLayoutNode("zhuti");
    // Saved before the panel is moved to the edge; read later, the position would be that of a
    // panel under way.
    panelRest = panel->getPosition();
    panel->setPositionX(0);
    panel->runAction(engine::MoveTo::create(kMoveSeconds, panelRest));
}

void ADChaYeCeBianView::addExitAction() {
    engine::Node* panel = getLayoutNode("zhuti");
    // Ends a slide-in that may still be running, which would otherwise move the panel against the
    // slide-out.
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, engine::Vec2(0, panelRest.y)),
                                              engine::CallFunc::create([this] { removeFromParent(); })));
}
