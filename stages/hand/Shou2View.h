#pragma once
// The nail care stage (scene 7, hands). For now it shows its layouts; the tools
// come with the stage's work.

#include "framework/SaveFaceView.h"

class Shou2View : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(Shou2View)
    void onRun() override;
    Shou2View() { setName("Shou2View"); }
};
