#pragma once
// The toenail-art stage (scene 6, feet). For now it shows its layouts; it takes its
// own foot snapshots once the stage's work lands.

#include "framework/SaveFaceView.h"

class Jiao3View : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(Jiao3View)
    void onRun() override;
    Jiao3View() { setName("Jiao3View"); }
};
