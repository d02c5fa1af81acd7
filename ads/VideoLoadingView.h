#pragma once
// The spinner curtain of the rewarded-video gate: a grey full-window backdrop and
// a turning "ministore/video_loading.png", up from the tap on a locked item until
// the video closes. Its own listener at the fixed priority -2 claims every touch,
// so nothing below it (screen, icon lists) reacts; the ad popups, asked earlier,
// still do. It has no scene-graph listener and no effect tick.

#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class VideoLoadingView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(VideoLoadingView)

    void onEnter() override;
    void onExit() override;
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The priority its listener holds, 0 while it has none.
    int getTouchPriority() const;

    static constexpr int kTouchPriority = -2;
    static constexpr const char* kSpinnerFile = "ministore/video_loading.png";

    VideoLoadingView() = default;

protected:
    ~VideoLoadingView() override;

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
