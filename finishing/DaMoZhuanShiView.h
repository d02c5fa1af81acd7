#pragma once
// The gem workshop (scene 8), the same for hands and feet. For now it shows its
// layouts; making the gems comes with the workshop's work.

#include "framework/SaveFaceView.h"

class DaMoZhuanShiView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(DaMoZhuanShiView)
    void onRun() override;
    DaMoZhuanShiView() { setName("DaMoZhuanShiView"); }
};
