#pragma once
// The tool shelf of the toenail-art stage (the shared shelf of NailArtToolView).
// Its brushes paint every toe of the current foot that lies under their tip, each
// toe with pictures of its own, and the foot is captured at the end of each
// stroke. Flags: 0 colour, 1 glitter, 2 pattern, 3 shape, 4 decoration; the
// stage's tick clears them for the next foot. The tick ("duihao") pulses at the
// end of a stroke that finds all five set while it is still small.
//
// Jiao3ToolViewInstance points at the panel from its onRun until it is destroyed.
// Readers check it for null and check an index against the flags before writing.

#include "framework/QuibStagePanel.h"
#include "stages/nailart/NailArtToolView.h"

class Jiao3ToolView : public NailArtToolView, public QuibStagePanel {
public:
    QUIB_CREATE_FUNC(Jiao3ToolView)
    // The shelf, hidden; publishes the panel with every flag cleared.
    void onRun() override;
    void onCompletionCheck() override;

    static Jiao3ToolView* Jiao3ToolViewInstance;
    // The stage base's view of the panel.
    StepFlags* getStageFlags() override { return &getSteps(); }
    engine::Node* getStageLayout() const override { return getUINode(); }
    // The pictures of toe `toe`.
    static std::string toeFolder(int toe) { return "pn_jiao3/pn_jiao/" + std::to_string(toe) + "/"; }

    Jiao3ToolView() : NailArtToolView(NailArtMode::foot()) {}

protected:
    ~Jiao3ToolView() override;

    bool paintAt(const char* brush, const engine::Vec2& tip) override;
    void onStrokeCaptured() override;
};
