#include "framework/SUIADView.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "framework/SUIManager.h"

namespace {
constexpr int kFirstPopupPriority = -1002;

void removeListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& listener) {
    if (!listener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener.reset();
}
}  // namespace

void SUIADView::onEnter() {
    removeListener(touchListener);
    touchListener = createTouchListener();
    SUIManager* popups = SUIManager::getInstance();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener.get(), kFirstPopupPriority - popups->getSUIView_index());
    popups->setSUIView_index(popups->getSUIView_index() + 1);
    Node::onEnter();
}

void SUIADView::onExit() {
    removeListener(touchListener);
    Node::onExit();
}

// The listener calls back into this view: it must not outlive it.
SUIADView::~SUIADView() { removeListener(touchListener); }

int SUIADView::getTouchPriority() const {
    return touchListener && touchListener->isRegistered() ? touchListener->getFixedPriority() : 0;
}
