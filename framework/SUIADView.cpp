/*
 * Registers a popup's touch listener at a priority taken from the shared popup count, and removes
 * it on exit or destruction.
 */
#include "framework/SUIADView.h"

#include "framework/SUIManager.h"

namespace {
constexpr int kFirstPopupPriority = -1002;
}  // namespace

void SUIADView::onEnter() {
    SUIManager* popups = SUIManager::getInstance();
    // With two popups counted: -1002 - 2 = -1004.
    addFixedPriorityListener(touchListener, kFirstPopupPriority - popups->getSUIView_index());
    popups->setSUIView_index(popups->getSUIView_index() + 1);
    Node::onEnter();
}

void SUIADView::onExit() {
    removeFixedPriorityListener(touchListener);
    Node::onExit();
}

SUIADView::~SUIADView() { removeFixedPriorityListener(touchListener); }

int SUIADView::getTouchPriority() const { return fixedPriorityOf(touchListener); }
