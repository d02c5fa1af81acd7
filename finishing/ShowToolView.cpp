/*
 * Passes the category button that was touched, as a kind number, to the list of the parent
 * ShowView. ShowcaseLists does the hit test and shrinks the panel through a fold handler that is
 * set from onEnter to onExit.
 */
#include "finishing/ShowToolView.h"

#include "engine/Touch.h"
#include "finishing/ShowListView.h"
#include "finishing/ShowView.h"
#include "finishing/ShowcaseLists.h"
#include "framework/QuibReaderManager.h"

ShowToolView* ShowToolView::ShowToolViewInstance = nullptr;

ShowToolView::~ShowToolView() {
    if (ShowToolViewInstance == this) ShowToolViewInstance = nullptr;
}

void ShowToolView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("shou6_ui.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    ShowToolViewInstance = this;
}

void ShowToolView::onEnter() {
    QuibBaseView::onEnter();
    ShowcaseLists::followMenu(this);
}

void ShowToolView::onExit() {
    ShowcaseLists::stopFollowingMenu(this);
    // The view can outlive its exit while something still holds it, so the pointer is cleared here
    // already; the destructor covers a view that never entered.
    if (ShowToolViewInstance == this) ShowToolViewInstance = nullptr;
    QuibBaseView::onExit();
}

bool ShowToolView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch) return false;
    const SHOW_LIST kind = ShowcaseLists::categoryAt(this, touch->getLocation());
    if (kind == 0) return false;
    auto* screen = dynamic_cast<ShowView*>(getParent());
    if (ShowListView* list = screen ? screen->getListView() : nullptr) list->onAddList(kind);
    return true;
}

void ShowToolView::moveShowTool(float scale) { ShowcaseLists::scaleCategories(this, scale); }
