#include "stages/jewellery/JewelleryListIconView.h"

#include "engine/Sprite.h"
#include "stages/jewellery/JewelleryListView.h"
#include "stages/jewellery/JewelleryStageView.h"

JewelleryListView* JewelleryListIconView::getJewelList() const {
    return dynamic_cast<JewelleryListView*>(getListView());
}

JewelleryStageView* JewelleryListIconView::getStage() const {
    JewelleryListView* list = getJewelList();
    return list ? list->getStage() : nullptr;
}

engine::Vec2 JewelleryListIconView::getStartPoint() const {
    JewelleryListView* list = getJewelList();
    const engine::Node* from = list ? static_cast<const engine::Node*>(list->getDropingView()) : nullptr;
    if (!from) from = this;
    return from->getParent() ? from->getParent()->convertToWorldSpace(from->getPosition()) : from->getPosition();
}
