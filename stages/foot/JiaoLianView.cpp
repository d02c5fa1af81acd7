#include "stages/foot/JiaoLianView.h"

#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"

void JiaoLianView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("jiao5_bj.csb", ALIGN_CENTER, SCALE_BIG, 768, 1024);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiao5.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
    QuibData* data = QuibData::getInstance();
    data->setisSaveYouJiao(false);
    data->setisLevel5(true);
}
