#pragma once
// A video player panel. There is no video decoding here: the view shows a dark
// panel of its size and, once playing, reports COMPLETED after a settable time
// of game time. It never fetches or opens its URL. Default anchor (0.5, 0.5).
//
// Events go to the listener with the view as sender: play() reports PLAYING at
// once, pause() PAUSED, stop() STOPPED, and the end of the simulated length
// COMPLETED (from the frame's tick). The listener may remove the view.

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class VideoView : public Node {
public:
    enum class EventType { PLAYING = 0, PAUSED = 1, STOPPED = 2, COMPLETED = 3 };
    using Listener = std::function<void(Ref* sender, EventType event)>;

    static VideoView* create();
    bool init() override { return true; }
    const char* getKind() const override { return "VideoView"; }

    void setURL(const std::string& url) { url_ = url; }
    const std::string& getURL() const { return url_; }
    void setFileName(const std::string& file) { url_ = file; }
    void addEventListener(Listener listener) { listener_ = std::move(listener); }

    // Starts from the beginning, or goes on after a pause.
    void play();
    void pause();
    void resume();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds of playing until COMPLETED (the default for new views: 3).
    void setSimulatedDuration(float seconds) { duration_ = seconds; }
    float getSimulatedDuration() const { return duration_; }
    static void setDefaultSimulatedDuration(float seconds);
    float getPlayedTime() const { return played_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;
    void onEnter() override;

    VideoView();

private:
    void emit(EventType event);

    std::string url_;
    Listener listener_;
    float duration_;
    float played_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
