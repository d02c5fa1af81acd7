#pragma once
// The stage map (scene 4). For now it shows its layouts; the stops, the avatar's
// walk and the trophy button come with the menus' work.

#include "framework/QuibBaseView.h"

class MapView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(MapView)
    void onRun() override;
    MapView() { setName("MapView"); }
};
