#pragma once
// One icon of the anklet stage's lists; its style is its list's kind. A chain
// link or a decoration first moves its side over (left, right, left, ...: each
// tap flips LianJieisLeft or ZhuangShiisLeft, across feet and visits). Icon n
// puts piece n on, flying there; icon 0 puts anklet 1 on at once, or takes the
// chain link or decoration of that side off.

#include "stages/jewellery/JewelleryListIconView.h"

class JiaoLianListIconView : public JewelleryListIconView {
public:
    QUIB_CREATE_FUNC(JiaoLianListIconView)
    void onClick() override;
    JiaoLianListIconView() = default;

protected:
    ~JiaoLianListIconView() override = default;
};
