/*
 * Fills the foot showcase's list from the shared ShowcaseLists tables.
 */
#include "finishing/ShowJiaoListView.h"

#include <string>

#include "finishing/ShowJiaoListIconView.h"
#include "finishing/ShowcaseLists.h"

void ShowJiaoListView::onRun() { loadRightEdgeLayout(); }

void ShowJiaoListView::onAddList(SHOWJIAO_LIST kind) {
    const ShowcaseLists::Kind* k = ShowcaseLists::getKind(kind);
    // For an unknown kind k is null and the count is 0; the picture lambda reads k, so it relies
    // on never being called then.
    fillVerticalList(
        kind, k ? ShowcaseLists::kIconCount : 0, k ? k->iconName : "", [] { return ShowJiaoListIconView::create(); },
        [k](int n) { return k->iconStem + std::to_string(n) + ".png"; }, false);
}
