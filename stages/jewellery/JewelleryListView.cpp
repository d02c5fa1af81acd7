#include "stages/jewellery/JewelleryListView.h"

#include "stages/jewellery/JewelleryListIconView.h"
#include "stages/jewellery/JewelleryStageView.h"

void JewelleryListView::onRun() { loadRightEdgeLayout(); }

JewelleryStageView* JewelleryListView::getStage() const { return dynamic_cast<JewelleryStageView*>(getParent()); }

void JewelleryListView::fillList(int kind, int count, const char* iconName, const std::string& stem) {
    fillVerticalList(
        kind, count, iconName, [this] { return createIcon(); },
        [&stem](int number) { return stem + std::to_string(number) + ".png"; }, false);
}
