#include "ads/KVAppDiTuView.h"

#include "ads/EffectManager.h"
#include "ads/KVAppManager.h"
#include "ads/KVHttpForm.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"

engine::Node* KVAppDiTuView::getGroup() const {
    engine::Node* ui = getUINode();
    return ui ? ui->getChildByName(kGroup) : nullptr;
}

void KVAppDiTuView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_LEFT_BOTTOM, SCALE_NONE, 680, 1024);
    setUINode(ui);
    addChild(ui);
    // Without a server there is no app to show: the button is not shown.
    setVisible(KVHttpForm::hasServer());
    addAction();
    if (engine::Node* group = getGroup()) EffectManager::getInstance()->playShake(group);
}

void KVAppDiTuView::addAction() {
    addApp(getGroup(), true, 0);
    // Keeps a single chain of rounds even if addAction is called from elsewhere. The action runs
    // on this view, so the captured pointer lasts as long as the action does.
    stopActionByTag(kChangeActionTag);
    engine::Action* next = engine::Sequence::create(engine::DelayTime::create(kChangeSeconds),
                                                    engine::CallFunc::create([this] { addAction(); }));
    next->setTag(kChangeActionTag);
    runAction(next);
}

bool KVAppDiTuView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* group = getGroup();
    // addApp hides the slots while it has no apps, so a touch is not taken before there is
    // something to open.
    const bool showing = group && !group->getChildren().empty() && group->getChildren().front()->isVisible();
    if (touch && showing && getIsClickNode(group, touch->getLocation())) {
        setClickNode(group);
        return true;
    }
    setClickNode(nullptr);
    return false;
}

void KVAppDiTuView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked) return;
    QuibSoundManager::getInstance()->playClickToolDouDou();
    // The tag is read at the lift, so if the app changed during the touch, the newer one opens.
    if (clicked->getName() == kGroup && !clicked->getChildren().empty())
        KVAppManager::getInstance()->clickApp(clicked->getChildren().front()->getTag());
}
