#pragma once
// A notice that no video could be played ("ministore/videofail.csb", with the
// button "ok"). Nothing in the game opens it yet. A press that began on "ok"
// closes it wherever it ends; every other touch is claimed and ignored.

#include "ads/VideoPanelView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class VideoFailView : public VideoPanelView {
public:
    QUIB_CREATE_FUNC(VideoFailView)

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kLayoutFile = "ministore/videofail.csb";

    VideoFailView() : VideoPanelView(kLayoutFile) {}
};
