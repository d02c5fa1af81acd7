#include "ads/VideoGateView.h"

void VideoGateView::onEnter() {
    addFixedPriorityListener(touchListener, kTouchPriority);
    // The plain node's entry: no scene-graph listener, no effect tick.
    Node::onEnter();
}

void VideoGateView::onExit() {
    removeFixedPriorityListener(touchListener);
    Node::onExit();
}

VideoGateView::~VideoGateView() { removeFixedPriorityListener(touchListener); }

int VideoGateView::getTouchPriority() const { return fixedPriorityOf(touchListener); }
