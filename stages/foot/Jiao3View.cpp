#include "stages/foot/Jiao3View.h"

#include "framework/QuibReaderManager.h"

void Jiao3View::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("jiao3_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiao3.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
