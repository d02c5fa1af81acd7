#include "finishing/ShowListView.h"

#include "finishing/ShowListIconView.h"
#include "finishing/ShowcaseLists.h"

namespace {
QuibListIconView* makeIcon() { return ShowListIconView::create(); }
}  // namespace

void ShowListView::onRun() { ShowcaseLists::loadListLayout(this); }

void ShowListView::onAddList(SHOW_LIST kind) { ShowcaseLists::fillList(this, kind, &makeIcon); }
