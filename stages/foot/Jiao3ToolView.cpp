/*
 * Paints the toenails for the nail-art stage and passes finished strokes on to be saved. The
 * chosen side, read from the shared mode, selects both the foot to paint and the save call, and a
 * missing stage or node ends each step quietly.
 */
#include "stages/foot/Jiao3ToolView.h"

#include "engine/Sprite.h"
#include "framework/QuibDrawManager.h"
#include "stages/nailart/NailArtStageView.h"

Jiao3ToolView* Jiao3ToolView::Jiao3ToolViewInstance = nullptr;

void Jiao3ToolView::onRun() {
    NailArtToolView::onRun();
    Jiao3ToolViewInstance = this;
    publish(Kind::JiaoNailArt);
}

Jiao3ToolView::~Jiao3ToolView() {
    // A newer panel may already have taken the pointer.
    if (Jiao3ToolViewInstance == this) Jiao3ToolViewInstance = nullptr;
    // Undoes the publish in onRun, and does so even when the pointer already belongs to another
    // panel.
    withdraw(Kind::JiaoNailArt);
}

bool Jiao3ToolView::paintAt(const char* brush, const engine::Vec2& tip) {
    NailArtStageView* stage = getStage();
    engine::Node* ui = stage ? stage->getUINode() : nullptr;
    // The side value doubles as the foot's child tag, so the two numberings must stay equal.
    engine::Node* foot = ui ? ui->getChildByTag(getMode().side.read()) : nullptr;
    if (!foot) return false;
    const std::string layer = layerOf(brush);
    bool painted = false;
    // Only the toes under the tip; a move over the gap between toes paints nothing.
    for (engine::Node* toe : foot->getChildren()) {
        for (engine::Node* child : toe->getChildren()) {
            auto* target = dynamic_cast<engine::Sprite*>(child);
            if (!target || child->getName() != layer || !getIsClickNode(child, tip)) continue;
            const std::string folder = toeFolder(toe->getTag());
            const std::string picture = brushPicture(brush, folder);
            // A toe with no picture for this brush is skipped and does not count as painted.
            if (picture.empty()) continue;
            QuibDrawManager::getInstance()->onDrawImage(target, tip, folder + "pn_" + layer + "0.png", picture, DRAWTYPE_COPY,
                                                       kBrushRadius, true);
            painted = true;
        }
    }
    return painted;
}

void Jiao3ToolView::onStrokeCaptured() {
    NailArtStageView* stage = getStage();
    if (!stage) return;
    const int side = getMode().side.read();
    // Side 2 saves the right foot and 1 the left; another value saves nothing.
    if (side == 2) stage->onSaveRightJiao();
    else if (side == 1) stage->onSaveLeftJiao();
}

void Jiao3ToolView::onCompletionCheck() {
    NailArtStageView* stage = getStage();
    // The pulse starts only below full scale, so a tick already at scale 1 is not started again.
    engine::Node* tick = stage ? stage->getTick() : nullptr;
    // Its opacity is left alone: the foot's tick shows by its scale.
    if (tick && allStepsDone() && tick->getScale() < 1) SaveFaceView::startTickPulse(tick);
}
