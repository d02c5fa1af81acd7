/*
 * Gives the modal ad popups their shared entrance, halo, exit and touch claim, built on the layout
 * nodes "bj" and "zhuti". addComeAction records the panel's resting place, which addExitAction
 * uses later, so the entrance has to run before the exit. A close tap starts the exit and then
 * sets the closing flag that onTouchBegan checks.
 */
#include "ads/ADPopupView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "framework/QuibData.h"
#include "framework/QuibSDKManager.h"

namespace {

constexpr float kHaloSeconds = 0.7f;
constexpr float kHaloScale = 1.3f;
constexpr float kHaloPause = 0.1f;

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

}  // namespace

void ADPopupView::onEnter() {
    // Read before hideBanner, so that onExit restores the wish that held before this popup came.
    bannerWasVisible = QuibData::getInstance()->getBannerVisible();
    QuibSDKManager::hideBanner(true);
    SUIADView::onEnter();
}

void ADPopupView::onExit() {
    if (bannerWasVisible) QuibSDKManager::showBanner();
    ADAdvertView::onExit();
}

bool ADPopupView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (getIsClose() || isUnderAnOpenPopup()) return false;
    // Cleared first, so a null touch cannot leave the control of an earlier touch selected.
    setClickNode(nullptr);
    if (touch) setClickNode(pickControl(touch->getLocation()));
    return true;
}

void ADPopupView::addComeAction(uint8_t backdropOpacity) {
    if (engine::Node* backdrop = getLayoutNode("bj")) {
        backdrop->setOpacity(0);
        backdrop->runAction(engine::FadeTo::create(kMoveSeconds, backdropOpacity));
    }
    if (engine::Node* panel = getLayoutNode("zhuti")) {
        // Saved before the panel is moved off, since it is the target of the slide.
        panelRest = panel->getPosition();
        panel->setPositionX(-windowWidth());
        panel->runAction(engine::MoveTo::create(kMoveSeconds, panelRest));
    }
}

void ADPopupView::addWanAction() {
    engine::Node* halo = getLayoutNode("zhuti/wan/effect");
    if (!halo) return;
    halo->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kHaloSeconds, kHaloScale),
                              engine::FadeTo::create(kHaloSeconds, 0)),
        engine::CallFuncN::create([](engine::Node* node) {
            // ScaleTo and FadeTo run to fixed values, so without this reset the second round would
            // start at 1.3 and opacity 0 and show nothing. One round takes 0.7 + 0.1 s.
            node->setScale(1);
            node->setOpacity(255);
        }),
        engine::DelayTime::create(kHaloPause))));
}

void ADPopupView::addExitAction() {
    engine::Node* backdrop = getLayoutNode("bj");
    if (backdrop) {
        // A close within the first 0.3 s would otherwise leave the fade-in running against the
        // fade-out.
        backdrop->stopAllActions();
        backdrop->runAction(engine::Sequence::create(engine::FadeTo::create(kMoveSeconds, 0),
                                                     engine::CallFunc::create([this] { removeFromParent(); })));
    } else {
        // No backdrop to time the exit by: the popup still goes after the slide.
        runAction(engine::Sequence::create(engine::DelayTime::create(kMoveSeconds), engine::RemoveSelf::create()));
    }
    if (engine::Node* panel = getLayoutNode("zhuti")) {
        panel->stopAllActions();
        panel->runAction(engine::MoveTo::create(kMoveSeconds, engine::Vec2(windowWidth(), panelRest.y)));
    }
}

void ADPopupView::onCloseTap(engine::Node* close) {
    squash(close, 1, 1);
    addExitAction();
    // From here onTouchBegan refuses touches, so a second tap cannot start another exit.
    setIsClose(true);
}
