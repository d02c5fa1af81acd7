#include "finishing/ShowJiaoView.h"

#include "framework/QuibReaderManager.h"

void ShowJiaoView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("jiao6_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiao6.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
