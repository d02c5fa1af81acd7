/*
 * Picks the trophy waiting in TrophyManager, animates it, and after a fixed delay gives way to the
 * shelf scene. The order in onRun matters: onJiangBei reads the waiting number, so it must run
 * before that number goes back to 0.
 */
#include "menus/TrophyOpenView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystem.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/TrophyManager.h"

using engine::Node;

void TrophyOpenView::onRun() {
    addGrayLayer();
    Node* ui = QuibReaderManager::getNodeFromStudio("jiangbei_open.csb", ALIGN_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    onJiangBei();
    TrophyManager::getInstance()->setNewOpenTrophy(0);

    // Turning starts at once but unseen; the callback in onJiangBei shows the rays when the trophy
    // has grown.
    if (Node* rays = ui->getChildByName("guang")) {
        rays->setVisible(false);
        QuibEffectManager::getInstance()->addTurnForever(rays, 1.0f);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kShelfDelaySeconds),
                                       engine::CallFunc::create([this] { onShelf(); })));
    QuibSoundManager::getInstance()->onPlayEffect("hecai.mp3");
}

void TrophyOpenView::onJiangBei() {
    Node* ui = getUINode();
    if (!ui) return;
    const int fresh = TrophyManager::getInstance()->getNewOpenTrophy();
    for (Node* trophy : ui->getChildren()) {
        if (trophy->getName() != "jiangbei") continue;
        // With 0 waiting, none of the tags 1 to 6 matches: no trophy shows, yet the timer still
        // opens the shelf.
        if (trophy->getTag() != fresh) {
            trophy->setVisible(false);
            continue;
        }
        trophy->setVisible(true);
        QuibSoundManager::getInstance()->onPlayEffect("sanhua.mp3");
        engine::ParticleSystem* burst = engine::ParticleSystem::create("sanhua1.plist");
        if (burst) {
            burst->setPosition(trophy->getPosition());
            ui->addChild(burst);
        }
        trophy->setScale(0);
        // Held weakly because the callback runs 0.5 s later: if the rays are gone by then, the
        // pulse starts without them.
        engine::WeakPtr<Node> rays(ui->getChildByName("guang"));
        trophy->runAction(engine::Sequence::create(
            engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1)),
            engine::CallFuncN::create([rays](Node* grown) {
                if (Node* light = rays.get()) light->setVisible(true);
                // An endless action cannot be followed by another step, so the pulse is started
                // from the callback. One beat lasts 1 s.
                grown->runAction(engine::RepeatForever::create(
                    engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.2f)),
                                             engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 0.8f)))));
            })));
    }
}

// Runs from inside the view's own action, where the parent may hold the last reference; `keep`
// lets the function finish.
void TrophyOpenView::onShelf() {
    // Away first: the switch empties the effect layer, and this view must not be
    // the one running when that happens. A second removal does nothing.
    engine::RefPtr<TrophyOpenView> keep(this);
    removeFromParent();
    QuibScreenManager::getInstance()->changeScene(kSceneTrophy, true);
}
