/*
 * Hands a tapped icon to ShowcaseLists::choose with the ShowJiaoView its list stands on, or null
 * without one.
 */
#include "finishing/ShowJiaoListIconView.h"

#include "finishing/ShowJiaoView.h"
#include "finishing/ShowcaseLists.h"

ShowJiaoView* ShowJiaoListIconView::getScreen() const {
    engine::Node* list = getListView();
    return dynamic_cast<ShowJiaoView*>(list ? list->getParent() : nullptr);
}

void ShowJiaoListIconView::onClick() { ShowcaseLists::choose(getScreen(), this); }
