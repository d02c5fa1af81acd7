/*
 * Registers the overlay's touch listener on entering the scene and removes it on exit, and again
 * in the destructor.
 */
#include "framework/QuibUIView.h"

void QuibUIView::onEnter() {
    addFixedPriorityListener(touchListener, kTouchPriority);
    Node::onEnter();
}

void QuibUIView::onExit() {
    removeFixedPriorityListener(touchListener);
    Node::onExit();
}

QuibUIView::~QuibUIView() { removeFixedPriorityListener(touchListener); }

int QuibUIView::getTouchPriority() const { return fixedPriorityOf(touchListener); }
