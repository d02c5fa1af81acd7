#include "stages/foot/JiaoLianToolView.h"

#include "stages/jewellery/JewelleryStageView.h"

JiaoLianToolView* JiaoLianToolView::JiaoLianToolViewInstance = nullptr;

void JiaoLianToolView::onRun() {
    JewelleryToolView::onRun();
    progressFlags.assign(kProgressFlagCount, false);
    JiaoLianToolViewInstance = this;
    publish(Kind::Anklet);
}

JiaoLianToolView::~JiaoLianToolView() {
    // A newer panel may already have taken the pointer.
    if (JiaoLianToolViewInstance == this) JiaoLianToolViewInstance = nullptr;
    withdraw(Kind::Anklet);
}

bool JiaoLianToolView::allStepsDone() const {
    for (bool done : progressFlags)
        if (!done) return false;
    return !progressFlags.empty();
}

void JiaoLianToolView::onGemTool(int gem) {
    JewelleryStageView* stage = getStage();
    if (!stage) return;
    if (gem == 1) stage->onAddBaoShi1();
    else stage->onAddBaoShi2();
    if (kGemFlag < progressFlags.size()) progressFlags[kGemFlag] = true;
    engine::Node* tick = stage->getStageNode("duihao");
    if (allStepsDone() && tick && tick->getScale() < 1) JewelleryStageView::startPulse(tick);
}
