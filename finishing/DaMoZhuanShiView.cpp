#include "finishing/DaMoZhuanShiView.h"

#include "framework/QuibReaderManager.h"

void DaMoZhuanShiView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("shoujiao4_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("shoujiao4.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
