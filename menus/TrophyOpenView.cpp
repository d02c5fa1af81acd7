#include "menus/TrophyOpenView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "menus/TrophyManager.h"

void TrophyOpenView::onRun() {
    addGrayLayer();
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiangbei_open.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kShelfDelaySeconds),
        engine::CallFunc::create([] { QuibScreenManager::getInstance()->changeScene(17, true); }),
        engine::RemoveSelf::create()));
    QuibSoundManager::getInstance()->onPlayEffect("hecai.mp3");
}
