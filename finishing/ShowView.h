#pragma once
// The showcase of the hands (scene 16). Opening it after the rings marks the
// showcase as reached; the pastes and the choices come with the showcase's work.

#include "framework/SaveFaceView.h"

class ShowView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(ShowView)
    void onRun() override;
    ShowView() { setName("ShowView"); }
};
