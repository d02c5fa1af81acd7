#pragma once
// The loading curtain: "loading.png" over the whole window while the scene switch
// changes screens behind it. The switch adds it to the effect layer and runs its
// timed steps on it; the curtain itself only draws and, 0.1 s after it is built,
// preloads the commonest sound effects. It claims no touch.

#include "framework/QuibBaseView.h"

class LoadingView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(LoadingView)
    void onRun() override;
    void onPreloadMusic();

    static constexpr float kPreloadDelaySeconds = 0.1f;

    LoadingView() { setName("LoadingView"); }
};
