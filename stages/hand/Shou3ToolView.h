#pragma once
// The tool panel of the hand nail-art stage (flags: 0 shape, 1 colour, 2 glitter,
// 3 pattern, 4 decoration). For now it only publishes itself and keeps
// the progress flags that the decoration appliers set; its tools come with the
// stage's work.
//
// Shou3ToolViewInstance points at the panel from its onRun until it is destroyed.
// Readers check it for null and check an index against the flags before writing.

#include <cstddef>
#include <vector>

#include "framework/MoveToolView.h"

class Shou3ToolView : public MoveToolView {
public:
    QUIB_CREATE_FUNC(Shou3ToolView)
    // Publishes the panel with every flag cleared.
    void onRun() override;

    // One flag per step, in the stage's order.
    std::vector<bool>& getProgressFlags() { return progressFlags; }
    static constexpr size_t kProgressFlagCount = 5;

    static Shou3ToolView* Shou3ToolViewInstance;

    Shou3ToolView() = default;

protected:
    ~Shou3ToolView() override;

    std::vector<bool> progressFlags;
};
