#pragma once
// The icon list of the foot showcase: the hand showcase's lists unchanged
// (ShowcaseLists), with ShowJiaoListIconView icons.

#include "framework/QuibListView.h"

// 1 backgrounds, 2 tables, 3 cushions.
using SHOWJIAO_LIST = int;

class ShowJiaoListView : public QuibListView {
public:
    QUIB_CREATE_FUNC(ShowJiaoListView)
    ShowJiaoListView() { setName("ShowJiaoListView"); }

    void onRun() override;
    void onAddList(SHOWJIAO_LIST kind);

protected:
    ~ShowJiaoListView() override = default;
};
