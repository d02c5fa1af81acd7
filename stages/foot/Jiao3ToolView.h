#pragma once
// The tool panel of the toenail-art stage (flags: 0 colour, 1 glitter, 2 pattern,
// 3 shape, 4 decoration). For now it only publishes itself and keeps
// the progress flags that the decoration appliers set; its tools come with the
// stage's work.
//
// Jiao3ToolViewInstance points at the panel from its onRun until it is destroyed.
// Readers check it for null and check an index against the flags before writing.

#include <cstddef>
#include <vector>

#include "framework/MoveToolView.h"

class Jiao3ToolView : public MoveToolView {
public:
    QUIB_CREATE_FUNC(Jiao3ToolView)
    // Publishes the panel with every flag cleared.
    void onRun() override;

    // One flag per step, in the stage's order.
    std::vector<bool>& getProgressFlags() { return progressFlags; }
    static constexpr size_t kProgressFlagCount = 5;

    static Jiao3ToolView* Jiao3ToolViewInstance;

    Jiao3ToolView() = default;

protected:
    ~Jiao3ToolView() override;

    std::vector<bool> progressFlags;
};
