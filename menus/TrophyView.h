#pragma once
// The trophy shelf (scene 17). For now it shows its layouts; the trophies and
// their dragging come with the menus' work.

#include "framework/QuibBaseView.h"

class TrophyView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(TrophyView)
    void onRun() override;
    TrophyView() { setName("TrophyView"); }
};
