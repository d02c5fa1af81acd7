#include "finishing/ShowView.h"

#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"

void ShowView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("shou6_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("shou6.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
    QuibData* data = QuibData::getInstance();
    if (data->getisLevel5()) data->setisLevel6(true);
}
