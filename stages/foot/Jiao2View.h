#pragma once
// The toenail care stage (scene 7, feet). For now it shows its layouts; the tools
// come with the stage's work.

#include "framework/SaveFaceView.h"

class Jiao2View : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(Jiao2View)
    void onRun() override;
    Jiao2View() { setName("Jiao2View"); }
};
