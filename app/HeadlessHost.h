#pragma once
// The host without a display: SDL's software renderer on a surface of the
// window size, the recording audio backend, and a virtual clock stepped in frames
// of 1/60 s as fast as the machine goes.
//
// It is both the `varnelle --headless` run (run()) and, in-process, the base of the
// screen tests: boot(), step the clock, inject touches and keys, find nodes by
// path, read the pixels. Input goes straight to the event dispatcher between
// frames; nothing here advances time except stepFrames(), advance() and drag().

#include <memory>
#include <string>

#include "app/Host.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Node;
class RecordingAudio;
class Scene;
class SoftwareCanvas;
}  // namespace engine

namespace app {

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(HostOptions options);
    ~HeadlessHost() override;

    // Prepares everything and launches the game (no frame runs yet). False, with a
    // reason and the exit code (2: unusable folder, 1: the game did not start).
    bool boot(std::string* error = nullptr, int* exitCode = nullptr);
    bool isBooted() const { return booted_; }

    // Frames tick without drawing unless this is on: the window is drawn when its
    // pixels are asked for (capture, saveShot), which shows the same state and makes
    // a frame far cheaper. Render textures draw whenever the game asks, either way.
    void setDrawEveryFrame(bool on);
    bool drawsEveryFrame() const { return drawEveryFrame_; }

    // The command line's run: boot, the script, then --seconds (5 s when neither a
    // script nor seconds are given); with --shots and no script it writes
    // start.png, second-N.png each whole second, end.png and end.json. Returns
    // the exit code.
    int run();
    static constexpr double kDefaultSeconds = 5;

    // --- clock ---------------------------------------------------------------
    static constexpr float kFrame = 1.0f / 60;
    // Runs frames of 1/60 s; stops early when the game has ended.
    void stepFrames(long frames);
    // Runs whole frames so that the time asked for so far, rounded to frames, has
    // passed: advance(0.01) six times runs 4 frames, as advance(0.06) does.
    void advance(double seconds);
    long frameCount() const { return frames_; }
    double gameTime() const { return double(frames_) / 60; }
    // True once the game asked to end (the director, or the platform's end call,
    // which the test fake only records); no more frames run.
    bool hasEnded() const;

    // --- input (window pixels, y up; finger 0 unless named) -------------------
    void touchDown(engine::Vec2 point, int finger = 0);
    void touchMove(engine::Vec2 point, int finger = 0);
    void touchUp(engine::Vec2 point, int finger = 0);
    void touchCancel(engine::Vec2 point, int finger = 0);
    // True while a listener holds the finger's touch.
    bool isTouchDown(int finger = 0) const;
    // Down and up at once on finger 0, without a frame between.
    void tap(engine::Vec2 point);
    // Down at `from`, then each frame one move along the line, reaching `to` after
    // `seconds` (at least one frame), then up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    // The back key pressed and released.
    void keyBack();
    // The world position of the centre of the node's own rectangle.
    static engine::Vec2 centreOf(const engine::Node* node);

    // --- looking -------------------------------------------------------------
    engine::Scene* scene() const;
    // See NodePath; null (and why) when it has no match or the path is malformed.
    engine::Node* find(const std::string& path, std::string* why = nullptr) const;
    // Draws the current state (no time passes) and returns the window's pixels
    // (not in the frame's pool: they go with the last holder).
    engine::RefPtr<engine::Image> capture();
    // The same for one pixel, (x, y) in window pixels with y up, without a copy of
    // the window.
    engine::Color4B pixel(int x, int y);
    // capture() written as a PNG at exactly `path`.
    bool saveShot(const std::string& path);
    engine::SoftwareCanvas* canvas() const { return canvas_.get(); }
    // The audio backend installed at boot, recording every call.
    engine::RecordingAudio* audio() const { return audio_.get(); }

private:
    std::unique_ptr<engine::SoftwareCanvas> canvas_;
    std::shared_ptr<engine::RecordingAudio> audio_;
    bool booted_ = false;
    bool drawEveryFrame_ = false;
    bool platformEnded_ = false;
    long frames_ = 0;
    double requested_ = 0;  // seconds asked of advance() so far, beyond stepFrames
};

}  // namespace app
