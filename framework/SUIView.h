#pragma once
// The base of modal popups. While in the scene it takes touches at fixed
// priority -2 - i, i being the popup count when it entered, ahead of the icon
// lists and every screen; a popup opened later sits above one opened earlier.
// It has no effect tick. Subclasses override the touch handlers (onTouchBegan
// normally answers true, so nothing below the popup reacts).

#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "framework/QuibBaseView.h"

class SUIView : public QuibBaseView {
public:
    void onEnter() override;
    void onExit() override;

    // The priority the popup's listener holds, 0 while it has none.
    int getTouchPriority() const;

protected:
    ~SUIView() override;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
