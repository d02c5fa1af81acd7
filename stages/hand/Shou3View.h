#pragma once
// The nail-art stage (scene 6, hands). For now it shows its layouts. handsReady
// tells the scene switch that both hands are laid out and may be snapshotted when
// the stage is left; the stage sets it when it shows both hands.

#include "framework/SaveFaceView.h"

class Shou3View : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(Shou3View)
    void onRun() override;
    bool getHandsReady() const { return handsReady; }
    void setHandsReady(bool ready) { handsReady = ready; }

    Shou3View() { setName("Shou3View"); }

private:
    bool handsReady = false;
};
