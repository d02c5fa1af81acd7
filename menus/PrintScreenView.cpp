#include "menus/PrintScreenView.h"

#include "framework/QuibReaderManager.h"

void PrintScreenView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("printscreen/printscreen.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
