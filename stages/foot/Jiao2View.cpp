#include "stages/foot/Jiao2View.h"

#include "framework/QuibReaderManager.h"

void Jiao2View::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("jiao2_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiao2.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
