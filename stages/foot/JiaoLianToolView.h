#pragma once
// The tool panel of the anklet stage (flags: 0 anklet, 1 chain link, 2 decoration,
// 3 gem). For now it only publishes itself and keeps
// the progress flags that the decoration appliers set; its tools come with the
// stage's work.
//
// JiaoLianToolViewInstance points at the panel from its onRun until it is destroyed.
// Readers check it for null and check an index against the flags before writing.

#include <cstddef>
#include <vector>

#include "framework/MoveToolView.h"

class JiaoLianToolView : public MoveToolView {
public:
    QUIB_CREATE_FUNC(JiaoLianToolView)
    // Publishes the panel with every flag cleared.
    void onRun() override;

    // One flag per step, in the stage's order.
    std::vector<bool>& getProgressFlags() { return progressFlags; }
    static constexpr size_t kProgressFlagCount = 4;

    static JiaoLianToolView* JiaoLianToolViewInstance;

    JiaoLianToolView() = default;

protected:
    ~JiaoLianToolView() override;

    std::vector<bool> progressFlags;
};
