#include "stages/hand/Shou2View.h"

#include "framework/QuibReaderManager.h"

void Shou2View::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("shou1_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("shou2.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
