/*
 * Fills the ring list: the rings kind gets its six icons, and another kind gets none.
 */
#include "stages/hand/ShouLianListView.h"

#include "stages/hand/ShouLianListIconView.h"

void ShouLianListView::onAddList(int kind) {
    fillList(kind, kind == SHOULIAN_RINGS ? kRingIcons : 0, "shoulian_icon", "pn_shou5/pn_ui/pn_jiezhi_ui");
}

JewelleryListIconView* ShouLianListView::createIcon() const { return ShouLianListIconView::create(); }
