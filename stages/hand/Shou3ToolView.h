#pragma once
// The tool shelf of the hand nail-art stage (the shared shelf of NailArtToolView).
// Its brushes paint the big finger's nail ("dashouzhi"/"zhijia"), and 0.2 s after
// every stroke the nail is captured for the tick and "all". Flags: 0 shape,
// 1 colour, 2 glitter, 3 pattern, 4 decoration; they stay set while the stage
// lives. The tick ("anniu"/"duihao", invisible at opacity 1) shows and pulses at
// the end of a stroke that finds all five set.
//
// Shou3ToolViewInstance points at the panel from its onRun until it is destroyed.
// Readers check it for null and check an index against the flags before writing.

#include "framework/QuibStagePanel.h"
#include "stages/nailart/NailArtToolView.h"

class Shou3ToolView : public NailArtToolView, public QuibStagePanel {
public:
    QUIB_CREATE_FUNC(Shou3ToolView)
    // The shelf, hidden; publishes the panel with every flag cleared.
    void onRun() override;
    // The glitter and pattern working pictures start again; then the base exit.
    void onExit() override;
    void onCompletionCheck() override;

    static Shou3ToolView* Shou3ToolViewInstance;
    // The stage base's view of the panel.
    StepFlags* getStageFlags() override { return &getSteps(); }
    engine::Node* getStageLayout() const override { return getUINode(); }
    // The big finger's nail pictures.
    static constexpr const char* kNailFolder = "pn_shou3/pn_shouzhi/pn_danshou/pn_zhuangban/";

    Shou3ToolView() : NailArtToolView(NailArtMode::hand()) {}

protected:
    ~Shou3ToolView() override;

    bool paintAt(const char* brush, const engine::Vec2& tip) override;
    void onStrokeCaptured() override;
};
