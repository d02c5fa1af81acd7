#pragma once
// The tool panel of the ring stage ("5_ui_0.csb"): the ring box "shoulian", which
// opens the ring list, and the two gems "baoshi1" and "baoshi2". All three start
// grey: a tapped finger whitens the ring box, a ring put on whitens the gems.
// A gem tap sets the gem on the chosen finger and offers the stage's buttons: the
// tick (pulsing), and "you" on the left hand or "shuangshou" on the right one.
// A white "zhuangshi", if the layout had one, would open an empty list.
//
// ShouLianToolViewInstance points at the panel from its onRun until it is
// destroyed; the ring applier whitens the gems in its layout through it.

#include "framework/QuibStagePanel.h"
#include "stages/jewellery/JewelleryToolView.h"

class ShouLianToolView : public JewelleryToolView, public QuibStagePanel {
public:
    QUIB_CREATE_FUNC(ShouLianToolView)
    // The shared panel, then it is published.
    void onRun() override;

    static ShouLianToolView* ShouLianToolViewInstance;
    // The stage base's view of the panel.
    engine::Node* getStageLayout() const override { return getUINode(); }

    ShouLianToolView()
        : JewelleryToolView("5_ui_0.csb", {"shoulian", "baoshi1", "baoshi2"}, {{"shoulian", 1}, {"zhuangshi", 2}}) {}

protected:
    ~ShouLianToolView() override;
    void onGemTool(int gem) override;
};
