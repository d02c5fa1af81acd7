/*
 * Assembles the dress-up stage and puts the stored outfit on the girl. onRun adds background,
 * girl, tool panel and list in that order, then calls the eight appliers; later changes start in
 * the panel, which reaches the list through getListView on its parent.
 */
#include "finishing/DressView.h"

#include "finishing/DressToolView.h"
#include "framework/QuibReaderManager.h"

DressView* DressView::DressViewInstance = nullptr;

DressView::~DressView() {
    if (DressViewInstance == this) DressViewInstance = nullptr;
}

void DressView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("jiao2_bj.csb", ALIGN_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiao2.csb", ALIGN_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    if (DressToolView* tools = DressToolView::create()) {
        // The child list owns the panel; this weak pointer only lets getPanel return null once it
        // is gone.
        panel = tools;
        addChild(tools);
    }
    if (DressListView* list = DressListView::create()) {
        listView = list;
        addChild(list);
        list->setVisible(false);
    }
    addSaveFace();
    const engine::Vec2 none(0, 0);
    // The appliers come after the layout is added, since the nodes they dress are in it.
    addDressUpTouFa(false, nullptr, none);
    addDressUpTouShi(false, nullptr, none);
    addDressUpXiangLian(false, nullptr, none);
    addDressUpXieZi(false, nullptr, none);
    addDressUpShouChi(false, nullptr, none);
    addDressUpYiFu(false, nullptr, none);
    addDressUpShangYi(false, nullptr, none);
    addDressUpXiaYi(false, nullptr, none);
    DressViewInstance = this;
}

bool DressView::onTouchBegan(engine::Touch*, engine::Event*) { return false; }

void DressView::onAddList(DRESS_LIST kind) {
    if (DressListView* list = listView.get()) list->onAddList(kind);
}
