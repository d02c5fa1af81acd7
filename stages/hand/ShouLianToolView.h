#pragma once
// The tool panel of the ring stage. For now it only publishes itself: the ring
// applier opens the gem tools in its layout ("tool"/"tool1"/...). Its tools come
// with the stage's work.
//
// ShouLianToolViewInstance points at the panel from its onRun until it is
// destroyed; readers check it for null.

#include "framework/MoveToolView.h"

class ShouLianToolView : public MoveToolView {
public:
    QUIB_CREATE_FUNC(ShouLianToolView)
    // Publishes the panel.
    void onRun() override;

    static ShouLianToolView* ShouLianToolViewInstance;

    ShouLianToolView() = default;

protected:
    ~ShouLianToolView() override;
};
