/*
 * Paints the strokes of the nail-art brushes onto the layers of the big nail and follows each
 * stroke up. paintAt draws into a working picture, onStrokeCaptured has the stage save the nail a
 * moment later, and onCompletionCheck lights the tick once every step is done. The stage may be
 * gone at any of these points, so each one checks it for null.
 */
#include "stages/hand/Shou3ToolView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "framework/QuibDrawManager.h"
#include "framework/StepOpacity.h"
#include "stages/nailart/NailArtStageView.h"

Shou3ToolView* Shou3ToolView::Shou3ToolViewInstance = nullptr;

void Shou3ToolView::onRun() {
    NailArtToolView::onRun();
    Shou3ToolViewInstance = this;
    publish(Kind::ShouNailArt);
}

Shou3ToolView::~Shou3ToolView() {
    // A newer panel may already have taken the pointer.
    if (Shou3ToolViewInstance == this) Shou3ToolViewInstance = nullptr;
    withdraw(Kind::ShouNailArt);
}

void Shou3ToolView::onExit() {
    QuibDrawManager* painter = QuibDrawManager::getInstance();
    // These keys are the ones paintAt builds for the layers "liangfen" and "huawen". The colour
    // layer's working picture is not cleared here.
    painter->onClearDrawImage(std::string(kNailFolder) + "pn_liangfen0.png");
    painter->onClearDrawImage(std::string(kNailFolder) + "pn_huawen0.png");
    NailArtToolView::onExit();
}

bool Shou3ToolView::paintAt(const char* brush, const engine::Vec2& tip) {
    NailArtStageView* stage = getStage();
    const std::string layer = layerOf(brush);
    auto* target = dynamic_cast<engine::Sprite*>(stage ? stage->getStageNode("dashouzhi/zhijia/" + layer) : nullptr);
    const std::string picture = brushPicture(brush, kNailFolder);
    // False means that nothing was painted: there is no stage, the layer is not a sprite, or the
    // brush has no picture.
    if (!target || picture.empty()) return false;
    // Every move counts, also one off the nail: the painter paints only what lies on it.
    QuibDrawManager::getInstance()->onDrawImage(target, tip, kNailFolder + ("pn_" + layer + "0.png"), picture, DRAWTYPE_COPY,
                                               kBrushRadius, true);
    return true;
}

void Shou3ToolView::onStrokeCaptured() {
    engine::WeakPtr<NailArtStageView> stage(getStage());
    runAction(engine::Sequence::create(engine::DelayTime::create(SaveFaceView::kNailSnapshotDelay),
                                       engine::CallFunc::create([stage] {
                                           if (NailArtStageView* view = stage.get()) view->onSaveShouZhi();
                                       })));
}

void Shou3ToolView::onCompletionCheck() {
    NailArtStageView* stage = getStage();
    engine::Node* tick = stage ? stage->getTick() : nullptr;
    // The opacity test makes this happen once. The first complete stroke moves the tick from
    // pending to shown, so later strokes return here and do not start a second pulse.
    if (!tick || !allStepsDone() || tick->getOpacity() != kOpacityPending) return;
    tick->setOpacity(kOpacityShown);
    SaveFaceView::startTickPulse(tick);
}
