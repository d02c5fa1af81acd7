/*
 * Fills one of the anklet stage's lists from a small table of node names and picture stems, and
 * supplies the icon class for it.
 */
#include "stages/foot/JiaoLianListView.h"

#include "stages/foot/JiaoLianListIconView.h"

void JiaoLianListView::onAddList(int kind) {
    struct List {
        const char* iconName;
        const char* stem;
    };
    static const List kLists[] = {{"jiaolian_icon", "pn_jiao5/pn_ui/pn_jianlian_ui"},
                                  {"lianjie_icon", "pn_jiao5/pn_ui/pn_lianjie_ui"},
                                  {"zhuangshi_icon", "pn_jiao5/pn_ui/pn_zhuangshi_ui"}};
    // Kinds count from 1 and the table from 0, so kind 3 reads entry 2. An unknown kind borrows
    // entry 0 to keep the index in range, but asks for 0 icons.
    const bool known = kind >= JIAOLIAN_ANKLETS && kind <= JIAOLIAN_DECORATIONS;
    const List& list = kLists[known ? kind - 1 : 0];
    fillList(kind, known ? kIconsPerList : 0, list.iconName, list.stem);
}

JewelleryListIconView* JiaoLianListView::createIcon() const { return JiaoLianListIconView::create(); }
