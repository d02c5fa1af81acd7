/*
 * Fills the hand showcase's list from the shared ShowcaseLists tables.
 */
#include "finishing/ShowListView.h"

#include <string>

#include "finishing/ShowListIconView.h"
#include "finishing/ShowcaseLists.h"

void ShowListView::onRun() { loadRightEdgeLayout(); }

void ShowListView::onAddList(SHOW_LIST kind) {
    const ShowcaseLists::Kind* k = ShowcaseLists::getKind(kind);
    // Picture names are the kind's stem, the icon number and ".png"; an unknown kind leaves k null
    // and asks for 0 icons.
    fillVerticalList(
        kind, k ? ShowcaseLists::kIconCount : 0, k ? k->iconName : "", [] { return ShowListIconView::create(); },
        [k](int n) { return k->iconStem + std::to_string(n) + ".png"; }, false);
}
