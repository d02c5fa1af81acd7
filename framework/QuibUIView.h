#pragma once
// A full-screen modal overlay (the stage-end celebration): takes touches at the
// one fixed priority -2, ahead of the icon lists and every screen, whatever the
// popup count, which it neither reads nor changes. It has no effect tick.

#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "framework/QuibBaseView.h"

class QuibUIView : public QuibBaseView {
public:
    void onEnter() override;
    void onExit() override;

    // The priority the overlay's listener holds, 0 while it has none.
    int getTouchPriority() const;

    static constexpr int kTouchPriority = -2;

protected:
    ~QuibUIView() override;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
