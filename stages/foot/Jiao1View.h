#pragma once
// The foot care stage (scene 5, feet). For now it shows its layouts; the tools
// come with the stage's work.

#include "framework/SaveFaceView.h"

class Jiao1View : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(Jiao1View)
    void onRun() override;
    Jiao1View() { setName("Jiao1View"); }
};
