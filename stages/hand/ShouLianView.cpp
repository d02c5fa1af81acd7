#include "stages/hand/ShouLianView.h"

#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"

void ShouLianView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("shou5_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("shou5.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
    QuibData* data = QuibData::getInstance();
    data->setisSaveYouShou(false);
    data->setisLevel5(true);
}
