#include "framework/QuibUIView.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace {
void removeListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& listener) {
    if (!listener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener.reset();
}
}  // namespace

void QuibUIView::onEnter() {
    removeListener(touchListener);
    touchListener = createTouchListener();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener.get(),
                                                                                           kTouchPriority);
    Node::onEnter();
}

void QuibUIView::onExit() {
    removeListener(touchListener);
    Node::onExit();
}

// The listener calls back into this view: it must not outlive it.
QuibUIView::~QuibUIView() { removeListener(touchListener); }

int QuibUIView::getTouchPriority() const {
    return touchListener && touchListener->isRegistered() ? touchListener->getFixedPriority() : 0;
}
