#pragma once
// What the modal views of the rewarded-video gate share: in place of the base
// view's scene-graph listener and effect tick they hold one swallowing touch
// listener of their own at the fixed priority -2, asked before every screen and
// icon list (the ad popups, at lower numbers, still come first), from entering
// the scene until leaving it.

#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "framework/QuibBaseView.h"

class VideoGateView : public QuibBaseView {
public:
    void onEnter() override;
    void onExit() override;

    // The priority its listener holds, 0 while it has none.
    int getTouchPriority() const;

    static constexpr int kTouchPriority = -2;

protected:
    VideoGateView() = default;
    ~VideoGateView() override;

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
