/*
 * Turns a touch on a category button into an opened list on the parent showcase, with the hit test
 * and the panel's scaling left to ShowcaseLists. The fold handler is registered on entry and
 * dropped on exit, so the two calls must stay paired.
 */
#include "finishing/ShowJiaoToolView.h"

#include "engine/Touch.h"
#include "finishing/ShowJiaoListView.h"
#include "finishing/ShowJiaoView.h"
#include "finishing/ShowcaseLists.h"
#include "framework/QuibReaderManager.h"

ShowJiaoToolView* ShowJiaoToolView::ShowJiaoToolViewInstance = nullptr;

ShowJiaoToolView::~ShowJiaoToolView() {
    if (ShowJiaoToolViewInstance == this) ShowJiaoToolViewInstance = nullptr;
}

void ShowJiaoToolView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("jiao6_ui.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    ShowJiaoToolViewInstance = this;
}

void ShowJiaoToolView::onEnter() {
    QuibBaseView::onEnter();
    ShowcaseLists::followMenu(this);
}

void ShowJiaoToolView::onExit() {
    ShowcaseLists::stopFollowingMenu(this);
    if (ShowJiaoToolViewInstance == this) ShowJiaoToolViewInstance = nullptr;
    QuibBaseView::onExit();
}

bool ShowJiaoToolView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch) return false;
    const SHOWJIAO_LIST kind = ShowcaseLists::categoryAt(this, touch->getLocation());
    // Zero means no button was hit and the touch is left unclaimed; a hit is claimed even when
    // there is no list to open.
    if (kind == 0) return false;
    auto* screen = dynamic_cast<ShowJiaoView*>(getParent());
    if (ShowJiaoListView* list = screen ? screen->getListView() : nullptr) list->onAddList(kind);
    return true;
}

void ShowJiaoToolView::moveShowTool(float scale) { ShowcaseLists::scaleCategories(this, scale); }
