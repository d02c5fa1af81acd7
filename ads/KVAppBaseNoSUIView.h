#pragma once
// The cross-promotion views that are not popups (the more-apps buttons): they fill
// app slots like any KVAppBaseView but listen at scene-graph priority with the
// effect tick, as every screen does, and leave the popup index alone. A touch
// their onTouchBegan refuses goes on to the nodes below.

#include "ads/KVAppBaseView.h"

class KVAppBaseNoSUIView : public KVAppBaseView {
public:
    void onEnter() override { QuibBaseView::onEnter(); }
    void onExit() override { QuibBaseView::onExit(); }

protected:
    KVAppBaseNoSUIView() = default;
};
