#pragma once
// The hand care stage (scene 5, hands). For now it shows its layouts; the tools
// come with the stage's work.

#include "framework/SaveFaceView.h"

class Shou1View : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(Shou1View)
    void onRun() override;
    Shou1View() { setName("Shou1View"); }
};
