#pragma once
// A yes/no question before a rewarded video ("ministore/videoconfim.csb", with the
// buttons "yes" and "no"). Nothing in the game opens it yet. A press counts where
// it began: releasing anywhere after touching "yes" runs the confirm callback (if
// one is set) and closes the view; "no" only closes it. Every other touch is
// claimed and ignored.

#include <functional>
#include <utility>

#include "ads/VideoPanelView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class VideoConfimView : public VideoPanelView {
public:
    QUIB_CREATE_FUNC(VideoConfimView)

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void setConfirmCallback(std::function<void()> callback) { confirm = std::move(callback); }

    static constexpr const char* kLayoutFile = "ministore/videoconfim.csb";

    VideoConfimView() : VideoPanelView(kLayoutFile) {}

private:
    std::function<void()> confirm;
};
