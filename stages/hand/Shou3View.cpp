#include "stages/hand/Shou3View.h"

#include "framework/QuibReaderManager.h"

void Shou3View::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("shou3_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("shou3.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
