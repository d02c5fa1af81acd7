#pragma once
// The photo popup of the button layer. For now it shows its layout; the picture and
// its buttons come with the menus' work.

#include "framework/QuibBaseView.h"

class PrintScreenView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(PrintScreenView)
    void onRun() override;
    PrintScreenView() { setName("PrintScreenView"); }
};
