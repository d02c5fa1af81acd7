#pragma once
// The ring stage (scene 9, hands). Opening it marks the ring stage as reached and
// the right hand as not yet finished; the rings come with the stage's work.

#include "framework/SaveFaceView.h"

class ShouLianView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(ShouLianView)
    void onRun() override;
    ShouLianView() { setName("ShouLianView"); }
};
