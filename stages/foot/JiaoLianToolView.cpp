#include "stages/foot/JiaoLianToolView.h"

JiaoLianToolView* JiaoLianToolView::JiaoLianToolViewInstance = nullptr;

void JiaoLianToolView::onRun() {
    progressFlags.assign(kProgressFlagCount, false);
    JiaoLianToolViewInstance = this;
}

JiaoLianToolView::~JiaoLianToolView() {
    // A newer panel may already have taken the pointer.
    if (JiaoLianToolViewInstance == this) JiaoLianToolViewInstance = nullptr;
}
