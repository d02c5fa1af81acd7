#pragma once
// The ring list: kind 1 holds six rings, icons 0 to 5 ("shoulian_icon"; 2 and 4
// open after a rewarded video). Icon 0 puts ring 1 on at once.

#include "stages/hand/ShouLianView.h"
#include "stages/jewellery/JewelleryListView.h"

class ShouLianListView : public JewelleryListView {
public:
    QUIB_CREATE_FUNC(ShouLianListView)
    void onAddList(int kind) override;

    static constexpr int kRingIcons = 6;

    ShouLianListView() = default;

protected:
    ~ShouLianListView() override = default;
    JewelleryListIconView* createIcon() const override;
};
