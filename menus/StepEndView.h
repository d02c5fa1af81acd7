#pragma once
// The stage-end celebration laid over a finished stage by the Next button. For now
// an empty modal overlay; the balloons come with the menus' work.

#include "framework/QuibUIView.h"

class StepEndView : public QuibUIView {
public:
    QUIB_CREATE_FUNC(StepEndView)
    StepEndView() { setName("StepEndView"); }
};
