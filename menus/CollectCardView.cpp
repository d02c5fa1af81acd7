/*
 * Shows a collected card, then flies it to the collect button and removes the view. Running the
 * view loads the layout and starts one timed sequence that calls the flight and later the end. The
 * card is put in separately, and needs the layout to be there already. The nodes are found again
 * by name at each stage, so those names tie the methods together.
 */
#include "menus/CollectCardView.h"

#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"

using engine::Node;
using engine::Vec2;

void CollectCardView::onRun() {
    addGrayLayer();
    Node* ui = QuibReaderManager::getNodeFromStudio("collect/collect.csb", ALIGN_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
    QuibSoundManager::getInstance()->onPlayEffect("hecai.mp3");
    QuibEffectManager::getInstance()->addTurnForever(ui->getChildByName("guang"), 1.0f);
    // The flight is seen to its end only if kEndDelaySeconds is no shorter than kFlightSeconds,
    // because onEnd removes the view.
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                       engine::CallFunc::create([this] { onFlyAway(); }),
                                       engine::DelayTime::create(kEndDelaySeconds),
                                       engine::CallFunc::create([this] { onEnd(); })));
}

void CollectCardView::addCollectCard(int id) {
    Node* ui = getUINode();
    Node* core = ui ? ui->getChildByName("core") : nullptr;
    if (!core) return;
    core->removeAllChildren();
    // An id of 7 loads "collect/card_7.png". Without that picture the core stays empty but still
    // pulses.
    if (engine::Sprite* face = engine::Sprite::create("collect/card_" + std::to_string(id) + ".png")) {
        face->setPosition(core->getContentSize().width / 2, core->getContentSize().height / 2);
        core->addChild(face);
    }
    // The pulse is relative to the layout's own scale: 0.8 swings between 0.88 and 0.72.
    const float sx = core->getScaleX();
    const float sy = core->getScaleY();
    core->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy), engine::ScaleTo::create(0.5f, 0.9f * sx, 0.9f * sy))));
    if (Node* parent = core->getParent()) {
        engine::ParticleSystem* trail = engine::ParticleSystem::create("collect/gensui.plist");
        if (!trail) return;
        // onFlyAway finds the trail by this name. It is the core's sibling, not its child, so it
        // does not pulse or spin along and has to be flown separately.
        trail->setName("particle");
        trail->setPosition(core->getPosition());
        parent->addChild(trail);
    }
}

void CollectCardView::onFlyAway() {
    Node* ui = getUINode();
    if (!ui) return;
    if (Node* rays = ui->getChildByName("guang")) rays->setVisible(false);
    QuibSoundManager::getInstance()->onPlayLoopEffect(kFlightLoop);
    Node* core = ui->getChildByName("core");
    if (!core) return;
    // Ends the pulse, which would otherwise work against the shrinking; the spin is added after
    // this so that it is not stopped as well.
    core->stopAllActions();
    Vec2 target;
    if (Node* button = QuibButtonLayer::getInstance()->getCollectItem())
        target = button->getWorldPosition();
    // MoveTo works in the parent's space, not the world's. The trail has the same parent, so one
    // target serves both.
    const Vec2 to = core->getParent() ? core->getParent()->convertToNodeSpace(target) : target;
    QuibEffectManager::getInstance()->addTurnForever(core, 0.25f);
    auto fly = [&](Node* node) {
        node->runAction(engine::Spawn::create(engine::MoveTo::create(kFlightSeconds, to),
                                              engine::ScaleTo::create(kFlightSeconds, 0.1f)));
    };
    fly(core);
    if (Node* trail = ui->getChildByName("particle")) fly(trail);
}

void CollectCardView::onEnd() {
    // The loop does not end with the flight, so it is stopped here before the view goes.
    QuibSoundManager::getInstance()->onStopLoopEffect(kFlightLoop);
    removeFromParent();
}
