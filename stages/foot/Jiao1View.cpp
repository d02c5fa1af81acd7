#include "stages/foot/Jiao1View.h"

#include "framework/QuibReaderManager.h"

void Jiao1View::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("jiao1_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiao1.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
