/*
 * Builds a nail-art screen from a background, a stage layout, the tool panel and the icon list,
 * and passes calls on to them. Panel and list are children of the screen, while artList and panel
 * refer to them only weakly. The helpers that use them therefore fetch them at each call and do
 * nothing when they are gone.
 */
#include "stages/nailart/NailArtStageView.h"

#include "framework/QuibButtonLayer.h"
#include "framework/QuibReaderManager.h"
#include "stages/StageSounds.h"
#include "stages/nailart/NailArtListView.h"
#include "stages/nailart/NailArtToolView.h"

bool NailArtStageView::onTouchBegan(engine::Touch*, engine::Event*) { return false; }

void NailArtStageView::onTouchMoved(engine::Touch*, engine::Event*) {}

void NailArtStageView::onInitSound() { preloadStageSounds(); }

void NailArtStageView::onAddList(int kind) {
    if (NailArtListView* list = getArtList()) list->onAddList(kind);
}

bool NailArtStageView::isNextShown() {
    return QuibButtonLayer::getInstance()->isNextShown();
}

void NailArtStageView::addLayouts(const std::string& background, const std::string& layout) {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio(background, ALIGN_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(layout, ALIGN_BOTTOM_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
}

void NailArtStageView::addPanel(NailArtToolView* tools) {
    if (!tools) return;
    addChild(tools);
    panel = tools;
}

// Switches the shelf node inside the panel, the same node the panel's onRun hides; the panel's own
// visibility is not touched.
void NailArtStageView::setPanelVisible(bool visible) {
    NailArtToolView* tools = getPanel();
    if (engine::Node* shelf = tools ? tools->getUINode() : nullptr) shelf->setVisible(visible);
}

void NailArtStageView::hideList() {
    if (NailArtListView* list = getArtList()) list->onListVisible(false, 0);
}

void NailArtStageView::addList(NailArtListView* list) {
    if (!list) return;
    addChild(list);
    list->setVisible(false);
    artList = list;
}
