#include "menus/MapView.h"

#include "framework/QuibReaderManager.h"

void MapView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("ditu_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("ditu.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
