/*
 * Builds the icon list of one item kind from a table row holding its last icon number, picture
 * stem and icon name; the inherited list code does the filling.
 */
#include "finishing/DressListView.h"

#include <string>

#include "finishing/DressListIconView.h"

const DressListView::Kind* DressListView::getKind(DRESS_LIST kind) {
    // Static, so the returned pointer stays valid after the call and the picture lambda in
    // onAddList can keep it.
    static const Kind kKinds[] = {{1, 10, "lk_toufa_ui", "dressup_toufa_icon"},
                                  {2, 8, "lk_lianyi_ui", "dressup_yifu_icon"},
                                  {3, 10, "lk_xie_ui", "dressup_xiezi_icon"},
                                  {4, 10, "lk_toushi_ui", "dressup_toushi_icon"},
                                  {6, 10, "lk_xianglian_ui", "dressup_xianglian_icon"},
                                  {8, 10, "lk_bao_ui", "dressup_shouchi_icon"},
                                  {9, 8, "lk_shangyi_ui", "dressup_shangyi_icon"},
                                  {10, 8, "lk_xiayi_ui", "dressup_xiayi_icon"}};
    for (const Kind& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

void DressListView::onRun() { loadRightEdgeLayout(); }

void DressListView::onDropListMoved(engine::Touch* touch) { onDropMove(touch); }

void DressListView::onAddList(DRESS_LIST kind) {
    const Kind* k = getKind(kind);
    // Kind 2 ends at icon 8, so 9 icons are asked for, and icon 3 shows
    // "lk_2/lk_ui/lk_lianyi_ui3.png". An unknown kind asks for 0 icons; the picture lambda reads k
    // unchecked and relies on that.
    fillVerticalList(
        kind, k ? k->last + 1 : 0, k ? k->iconName : "", [] { return DressListIconView::create(); },
        [k](int n) { return std::string("lk_2/lk_ui/") + k->stem + std::to_string(n) + ".png"; }, k != nullptr);
}
