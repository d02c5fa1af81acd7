#pragma once
// The hand-or-foot choice (scene 3). Opening it clears the progress flags of the
// look snapshots (the snapshots themselves stay); the choice itself comes with the
// menus' work.

#include "framework/QuibBaseView.h"

class XuanZeView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(XuanZeView)
    void onRun() override;
    XuanZeView() { setName("XuanZeView"); }
};
