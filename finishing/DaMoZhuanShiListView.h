#pragma once
// The gem workshop's list of nail-art icons. The workshop builds it hidden and
// never fills it, so with no table its listener claims no touch; onAddList would
// fill it with one of the five nail-art lists (shape, colour, pattern, glitter,
// decoration), whose icons (DaMoZhuanShiListIconView) store their choice.

#include "finishing/DaMoZhuanShiView.h"
#include "framework/QuibListView.h"

class DaMoZhuanShiListView : public QuibListView {
public:
    QUIB_CREATE_FUNC(DaMoZhuanShiListView)
    DaMoZhuanShiListView() { setName("DaMoZhuanShiListView"); }

    // The list layout "frame_list.csb" at the bottom right, scaled by the window height.
    void onRun() override;
    // Builds the icons of list `kind` (1 to 5; any other kind gives an empty list),
    // numbered from 0, in a vertical table, and slides the list in.
    void onAddList(SHOU4_LIST kind);

    // The icons of a kind: pictures "pn_shou3/pn_ui/" + stem + number + ".png".
    struct Kind {
        const char* stem;
        const char* iconName;
        int last;  // icons 0 to last
    };
    // Null for a kind outside 1 to 5.
    static const Kind* getKind(SHOU4_LIST kind);
};
