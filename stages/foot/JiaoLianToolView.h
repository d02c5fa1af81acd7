#pragma once
// The tool panel of the anklet stage ("5_ui.csb"): the anklet box "shoulian",
// the chain links "lianjie", the decorations "zhuangshi" (each opens its list)
// and the two gems "baoshi1", "baoshi2". Only the anklet box starts white; each
// piece put on (with its sparkle) whitens the next tool.
//
// Four progress flags: 0 anklet, 1 chain link, 2 decoration (set by the
// appliers), 3 gem (set here); never cleared while the screen lives. A gem with
// all four set starts the tick's pulse unless it pulses already.
//
// JiaoLianToolViewInstance points at the panel from its onRun until it is
// destroyed. Readers check it for null and check an index against the flags.

#include <cstddef>
#include <vector>

#include "framework/QuibStagePanel.h"
#include "framework/StepFlags.h"
#include "stages/jewellery/JewelleryToolView.h"

class JiaoLianToolView : public JewelleryToolView, public QuibStagePanel {
public:
    QUIB_CREATE_FUNC(JiaoLianToolView)
    // The shared panel with every flag cleared, then it is published.
    void onRun() override;

    // One flag per step, in the stage's order.
    std::vector<bool>& getProgressFlags() { return progressFlags.bits(); }
    const std::vector<bool>& getProgressFlags() const { return progressFlags.bits(); }
    StepFlags& getSteps() { return progressFlags; }
    bool allStepsDone() const { return progressFlags.allSet(); }
    static constexpr size_t kProgressFlagCount = 4;
    static constexpr size_t kGemFlag = 3;

    static JiaoLianToolView* JiaoLianToolViewInstance;
    // The stage base's view of the panel.
    StepFlags* getStageFlags() override { return &getSteps(); }
    engine::Node* getStageLayout() const override { return getUINode(); }

    JiaoLianToolView()
        : JewelleryToolView("5_ui.csb", {"lianjie", "baoshi1", "baoshi2", "zhuangshi"},
                            {{"shoulian", 1}, {"lianjie", 2}, {"zhuangshi", 3}}) {}

protected:
    ~JiaoLianToolView() override;
    void onGemTool(int gem) override;

    StepFlags progressFlags;
};
