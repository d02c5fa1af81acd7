/*
 * Runs the anklet stage's tool panel; a gem tap goes to the stage, marks the gem step and may
 * start the tick's pulse.
 */
#include "stages/foot/JiaoLianToolView.h"

#include "stages/jewellery/JewelleryStageView.h"

JiaoLianToolView* JiaoLianToolView::JiaoLianToolViewInstance = nullptr;

void JiaoLianToolView::onRun() {
    JewelleryToolView::onRun();
    // Cleared before the pointer is set, so whoever finds the panel finds the flags ready.
    progressFlags.reset(kProgressFlagCount);
    JiaoLianToolViewInstance = this;
    publish(Kind::Anklet);
}

JiaoLianToolView::~JiaoLianToolView() {
    // A newer panel may already have taken the pointer.
    if (JiaoLianToolViewInstance == this) JiaoLianToolViewInstance = nullptr;
    withdraw(Kind::Anklet);
}

void JiaoLianToolView::onGemTool(int gem) {
    JewelleryStageView* stage = getStage();
    if (!stage) return;
    if (gem == 1) stage->onAddBaoShi1();
    else stage->onAddBaoShi2();
    progressFlags.set(kGemFlag);
    engine::Node* tick = stage->getStageNode("duihao");
    if (allStepsDone() && tick && tick->getScale() < 1) JewelleryStageView::startPulse(tick);
}
