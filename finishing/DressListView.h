#pragma once
// The item lists of the dress-up stage, one kind at a time:
//
//   kind  icons   pictures "lk_2/lk_ui/" + stem + n   icon name
//   1     0-10    lk_toufa_ui      hair                "dressup_toufa_icon"
//   2     0-8     lk_lianyi_ui     dress               "dressup_yifu_icon"
//   3     0-10    lk_xie_ui        shoes               "dressup_xiezi_icon" (no locks)
//   4     0-10    lk_toushi_ui     hair ornament       "dressup_toushi_icon"
//   6     0-10    lk_xianglian_ui  necklace            "dressup_xianglian_icon"
//   8     0-10    lk_bao_ui        hand-held item      "dressup_shouchi_icon"
//   9     0-8     lk_shangyi_ui    top                 "dressup_shangyi_icon"
//   10    0-8     lk_xiayi_ui      bottom              "dressup_xiayi_icon"
//
// Icons (DressListIconView) are tapped or dragged out of the list and let go
// anywhere; both put the item on.

#include "framework/QuibListView.h"

// The list kinds above; 5 and 7 have no list.
using DRESS_LIST = int;

class DressListView : public QuibListView {
public:
    QUIB_CREATE_FUNC(DressListView)
    DressListView() { setName("DressListView"); }

    // "frame_list.csb" at the bottom right, fitted to the window's height.
    void onRun() override;
    // Rebuilds the list for the kind, lets its icons be dragged out and slides it
    // in; any other kind gives an empty list that nothing is dragged out of.
    void onAddList(DRESS_LIST kind);
    // An icon dragged out of the list: its picture follows the finger, so that
    // the item flies on from where it is let go.
    void onDropListMoved(engine::Touch* touch) override;

    struct Kind {
        DRESS_LIST kind;
        int last;  // icons 0 to last
        const char* stem;
        const char* iconName;
    };
    // Null for a kind without a list.
    static const Kind* getKind(DRESS_LIST kind);

protected:
    ~DressListView() override = default;
};
