/*
 * Loads the list's frame, makes numbered icons through the subclass's createIcon and hands them to
 * the base list, which slides in. The stage is looked up as the parent on each call, so it is null
 * while the list hangs under no stage.
 */
#include "stages/jewellery/JewelleryListView.h"

#include <vector>

#include "framework/QuibReaderManager.h"
#include "stages/jewellery/JewelleryListIconView.h"
#include "stages/jewellery/JewelleryStageView.h"

void JewelleryListView::onRun() {
    engine::Node* ui =
        QuibReaderManager::getNodeFromStudio("frame_list.csb", ALIGN_RIGHT_BOTTOM, SCALE_FULL_HEIGHT, 768, 1024);
    setUINode(ui);
    addChild(ui);
}

JewelleryStageView* JewelleryListView::getStage() const { return dynamic_cast<JewelleryStageView*>(getParent()); }

void JewelleryListView::fillList(int kind, int count, const char* iconName, const std::string& stem) {
    std::vector<QuibListIconView*> icons;
    for (int number = 0; number < count; ++number) {
        JewelleryListIconView* icon = createIcon();
        if (!icon) continue;
        icon->setIconName(iconName);
        icon->setIconNum(number);
        icon->setIconStyle(kind);
        icon->setListView(this);
        icon->addFile(stem + std::to_string(number) + ".png", nullptr);
        // The vector holds bare pointers and keeps no reference, so the icon is retained before it
        // goes to addIconView.
        icon->retain();
        icons.push_back(icon);
    }
    addIconView(icons, LIST_DIRECTION_VERTICAL);
    setIsDroped(false);
    onListVisible(true, 0);
    onRunEndSlideStart();
}
