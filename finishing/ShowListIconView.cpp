/*
 * Hands a tapped icon to ShowcaseLists::choose with the ShowView found above its list.
 */
#include "finishing/ShowListIconView.h"

#include "finishing/ShowView.h"
#include "finishing/ShowcaseLists.h"

ShowView* ShowListIconView::getScreen() const {
    engine::Node* list = getListView();
    return dynamic_cast<ShowView*>(list ? list->getParent() : nullptr);
}

void ShowListIconView::onClick() { ShowcaseLists::choose(getScreen(), this); }
