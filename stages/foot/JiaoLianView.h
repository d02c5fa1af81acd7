#pragma once
// The anklet stage (scene 9, feet). Opening it marks the anklet stage as reached and
// the right foot as not yet finished; the anklets come with the stage's work.

#include "framework/SaveFaceView.h"

class JiaoLianView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(JiaoLianView)
    void onRun() override;
    JiaoLianView() { setName("JiaoLianView"); }
};
