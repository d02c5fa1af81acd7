/*
 * Ties the shared jewellery panel to the ring stage. A tap on a white gem tool goes to the parent
 * stage, which sets the gem on the finger, and then brings up the buttons that lead on.
 */
#include "stages/hand/ShouLianToolView.h"

#include "framework/QuibData.h"
#include "stages/hand/ShouLianView.h"

ShouLianToolView* ShouLianToolView::ShouLianToolViewInstance = nullptr;

void ShouLianToolView::onRun() {
    // The base call sets the UI node that getStageLayout returns, so it has to come before
    // publish.
    JewelleryToolView::onRun();
    ShouLianToolViewInstance = this;
    publish(Kind::Rings);
}

ShouLianToolView::~ShouLianToolView() {
    // A newer panel may already have taken the pointer.
    if (ShouLianToolViewInstance == this) ShouLianToolViewInstance = nullptr;
    withdraw(Kind::Rings);
}

void ShouLianToolView::onGemTool(int gem) {
    JewelleryStageView* stage = getStage();
    if (!stage) return;
    if (gem == 1) stage->onAddBaoShi1();
    else stage->onAddBaoShi2();
    // A second gem tapped before the tick is used finds it visible and leaves its pulse alone.
    if (engine::Node* tick = stage->getStageNode("duihao"); tick && !tick->isVisible()) {
        tick->setVisible(true);
        JewelleryStageView::startPulse(tick);
    }
    const int side = QuibData::getInstance()->getShouLianLeftisRight();
    if (engine::Node* you = stage->getStageNode("you"); you && !you->isVisible() && side == 1) you->setVisible(true);
    if (engine::Node* both = stage->getStageNode("shuangshou"); both && !both->isVisible() && side == 2)
        both->setVisible(true);
}
