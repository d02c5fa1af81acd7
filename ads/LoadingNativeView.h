#pragma once
// A second loading curtain (no screen uses it): a background and a progress bar
// with its percentage that counts from 0 % to 100 % in 4 s, one percent every
// 0.04 s, and then stays; it removes nothing by itself. It takes no touch.

#include "framework/LoadingView.h"

class LoadingNativeView : public LoadingView {
public:
    QUIB_CREATE_FUNC(LoadingNativeView)

    // Builds the curtain on its first entry: "yuansheng_loading/loading_bj.csb"
    // (centred, covering) and "yuansheng_loading/loading.csb" (centred, window
    // wide) with its "bar" at 0 % and "jindu" at "0%", then starts the count.
    void onEnter() override;
    // One hundred steps of 0.04 s, each a percent more on "bar" and "jindu".
    void addAction(engine::Node* layout);

    static constexpr int kSteps = 100;
    static constexpr float kStepSeconds = 0.04f;

    LoadingNativeView() { setName("LoadingNativeView"); }

private:
    bool built_ = false;
};
