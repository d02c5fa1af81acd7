/*
 * Registers a popup's touch listener below the priorities already handed out, raises the shared
 * count, and removes the listener on exit.
 */
#include "framework/SUIView.h"

#include "framework/SUIManager.h"

namespace {
constexpr int kFirstPopupPriority = -2;
}  // namespace

void SUIView::onEnter() {
    SUIManager* popups = SUIManager::getInstance();
    // Count 0 gives -2, count 1 gives -3.
    addFixedPriorityListener(touchListener, kFirstPopupPriority - popups->getSUIView_index());
    popups->setSUIView_index(popups->getSUIView_index() + 1);
    Node::onEnter();
}

void SUIView::onExit() {
    removeFixedPriorityListener(touchListener);
    Node::onExit();
}

SUIView::~SUIView() { removeFixedPriorityListener(touchListener); }

int SUIView::getTouchPriority() const { return fixedPriorityOf(touchListener); }
