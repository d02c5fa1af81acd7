/*
 * Leads from an icon to its stage in two steps, icon to list and list to stage, either of which
 * may give null.
 */
#include "stages/jewellery/JewelleryListIconView.h"

#include "stages/jewellery/JewelleryListView.h"
#include "stages/jewellery/JewelleryStageView.h"

JewelleryListView* JewelleryListIconView::getJewelList() const {
    return dynamic_cast<JewelleryListView*>(getListView());
}

JewelleryStageView* JewelleryListIconView::getStage() const {
    JewelleryListView* list = getJewelList();
    return list ? list->getStage() : nullptr;
}
