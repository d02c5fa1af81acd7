#pragma once
// One ring of the ring list (style 1): icon n puts ring n on the chosen finger,
// flying there; icon 0 puts ring 1 on at once.

#include "stages/jewellery/JewelleryListIconView.h"

class ShouLianListIconView : public JewelleryListIconView {
public:
    QUIB_CREATE_FUNC(ShouLianListIconView)
    void onClick() override;
    ShouLianListIconView() = default;

protected:
    ~ShouLianListIconView() override = default;
};
