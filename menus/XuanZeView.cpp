#include "menus/XuanZeView.h"

#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"

void XuanZeView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("xuanze_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("xuanze.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
    QuibData* data = QuibData::getInstance();
    data->setisLevel6(false);
    data->setisLevel5(false);
    data->setisLevel3(false);
}
