#pragma once
// The showcase of the feet (scene 16). For now it shows its layouts; the pastes and
// the choices come with the showcase's work.

#include "framework/SaveFaceView.h"

class ShowJiaoView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(ShowJiaoView)
    void onRun() override;
    ShowJiaoView() { setName("ShowJiaoView"); }
};
