/*
 * Lays out the foot showcase and then pastes the saved feet onto it, choosing the snapshots by the
 * flags in QuibData. Children are added from back to front: background, feet, list, category
 * buttons. The feet are pasted into nodes of the layout, so the layout has to be loaded and set
 * before.
 */
#include "finishing/ShowJiaoView.h"

#include "engine/Touch.h"
#include "finishing/ShowJiaoToolView.h"
#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"

ShowJiaoView* ShowJiaoView::ShowJiaoViewInstance = nullptr;

ShowJiaoView::~ShowJiaoView() {
    if (ShowJiaoViewInstance == this) ShowJiaoViewInstance = nullptr;
}

void ShowJiaoView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("shou6_bj.csb", ALIGN_BOTTOM_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiao6.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);

    if (ShowJiaoListView* list = ShowJiaoListView::create()) {
        listView = list;
        addChild(list);
        list->setVisible(false);
    }
    if (ShowJiaoToolView* tools = ShowJiaoToolView::create()) addChild(tools);
    ShowJiaoViewInstance = this;

    QuibData* data = QuibData::getInstance();
    if (data->getisLevel5()) {
        addSaveShowLeftJiao();
        if (data->getisSaveYouJiao()) addSaveShowRightJiao();
        else addSaveRightJiao();
    } else {
        addSaveLeftJiao();
        addSaveRightJiao();
    }
}

void ShowJiaoView::onAddList(SHOWJIAO_LIST kind) {
    // The view holds its list weakly, so once the list is gone this gives null and the call does
    // nothing.
    if (ShowJiaoListView* list = listView.get()) list->onAddList(kind);
}

bool ShowJiaoView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (touch && getIsClickNode(findLayoutNode("shou"), touch->getLocation()))
        QuibScreenManager::getInstance()->changeScene(kSceneXuanZe, true);
    return false;
}
