#pragma once
// The home screen (scene 2). For now it shows its layouts; the start button, the
// language bubble and the rate-us and privacy links come with the menus' work.

#include "framework/QuibBaseView.h"

class HomeView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(HomeView)
    void onRun() override;
    HomeView() { setName("HomeView"); }
};
