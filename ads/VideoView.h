#pragma once
// An empty view of the rewarded-video gate, with the base view's behaviour.
// Nothing in the game opens it.

#include "framework/QuibBaseView.h"

class VideoView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(VideoView)

    VideoView() = default;
};
