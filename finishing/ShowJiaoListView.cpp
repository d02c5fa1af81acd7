#include "finishing/ShowJiaoListView.h"

#include "finishing/ShowJiaoListIconView.h"
#include "finishing/ShowcaseLists.h"

namespace {
QuibListIconView* makeIcon() { return ShowJiaoListIconView::create(); }
}  // namespace

void ShowJiaoListView::onRun() { ShowcaseLists::loadListLayout(this); }

void ShowJiaoListView::onAddList(SHOWJIAO_LIST kind) { ShowcaseLists::fillList(this, kind, &makeIcon); }
