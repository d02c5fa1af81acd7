#pragma once
// The spinner curtain of the rewarded-video gate: a grey full-window backdrop and
// a turning "ministore/video_loading.png", up from the tap on a locked item (while
// the platform has a video ready) until the video's close report. Its listener at
// the fixed priority -2 claims every touch, so nothing below it (screen, icon
// lists) reacts; the ad popups, asked earlier, still do.

#include "framework/QuibUIView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class VideoLoadingView : public QuibUIView {
public:
    QUIB_CREATE_FUNC(VideoLoadingView)

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kSpinnerFile = "ministore/video_loading.png";

    VideoLoadingView() = default;
};
