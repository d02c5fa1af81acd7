#pragma once
// The icon list of the hand showcase, hidden until a category button first opens
// it; then it stays, showing the last kind opened (see ShowcaseLists). Its icons
// (ShowListIconView) are only tapped, never dragged out.

#include "framework/QuibListView.h"

// 1 backgrounds, 2 tables, 3 cushions.
using SHOW_LIST = int;

class ShowListView : public QuibListView {
public:
    QUIB_CREATE_FUNC(ShowListView)
    ShowListView() { setName("ShowListView"); }

    // "frame_list.csb" at the bottom right, fitted to the window's height.
    void onRun() override;
    // Rebuilds the list with the seven icons of the kind (none for another kind)
    // and slides it in.
    void onAddList(SHOW_LIST kind);

protected:
    ~ShowListView() override = default;
};
