#pragma once
// The lists of the anklet stage: anklets (1, "jiaolian_icon"), chain links (2,
// "lianjie_icon") and decorations (3, "zhuangshi_icon"), seven icons each,
// numbered 0 to 6; 2, 4 and 6 of every list open after a rewarded video.

#include "stages/foot/JiaoLianView.h"
#include "stages/jewellery/JewelleryListView.h"

class JiaoLianListView : public JewelleryListView {
public:
    QUIB_CREATE_FUNC(JiaoLianListView)
    void onAddList(int kind) override;

    static constexpr int kIconsPerList = 7;

    JiaoLianListView() = default;

protected:
    ~JiaoLianListView() override = default;
    JewelleryListIconView* createIcon() const override;
};
