#include "menus/TrophyView.h"

#include "framework/QuibReaderManager.h"

void TrophyView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("jiangbei_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiangbei.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
