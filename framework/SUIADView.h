#pragma once
// The base of the ad and promotion popups: like SUIView, at fixed priority
// -1002 - i, so an ad popup is always asked before every ordinary popup. It
// counts in the same popup index as SUIView.

#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "framework/QuibBaseView.h"

class SUIADView : public QuibBaseView {
public:
    void onEnter() override;
    void onExit() override;

    // The priority the popup's listener holds, 0 while it has none.
    int getTouchPriority() const;

protected:
    ~SUIADView() override;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
