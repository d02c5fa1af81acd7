#pragma once
// The timeline of a layout: key frames, at 60 frames per second whatever the real
// frame rate, of position, scale, rotation, opacity, visibility and picture, for
// nodes of the tree it runs on. A track picks its node by name and/or tag (the
// first match, depth first in draw order, the root included); a track with
// neither drives the root itself.
//
// Run it on the layout's root, then start it: gotoFrameAndPlay(0, loop). Until
// started it does nothing. Between two key frames of a property the value is
// interpolated linearly (unless the earlier key frame says "no tween"); before
// the first key frame the first value holds, after the last the last one.
// Visibility and picture change in steps. Played once, it stops exactly on the
// state of its last frame (getDuration()) and is done; looping, it wraps back to
// the start frame. Removing the node when a one-shot animation ends is the
// caller's business.
//
// Nodes are watched through weak handles: a node that dies is skipped.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class LayoutTimeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60;

    enum class Property { Position, Scale, Rotation, Opacity, Visible, Picture };
    static constexpr size_t kPropertyCount = 6;

    struct KeyFrame {
        int frame = 0;
        // Position and scale use x and y; rotation, opacity and visibility use x
        // (visible when x != 0); picture uses `picture`.
        Vec2 value;
        std::string picture;
        // False: hold this value until the next key frame instead of blending.
        bool tween = true;
    };

    // An empty timeline of the given length in frames.
    static LayoutTimeline* create(int durationFrames = 0);
    bool init(int durationFrames);

    // Building (the layout reader does this). Returns the track's index.
    size_t addTrack(const std::string& name, std::optional<int> tag);
    // Key frames may come in any order; one at an existing frame replaces it.
    void addKeyFrame(size_t track, Property property, const KeyFrame& key);
    size_t getTrackCount() const { return tracks_.size(); }

    // Length in frames.
    int getDuration() const { return duration_; }
    void setDuration(int frames) { duration_ = frames < 0 ? 0 : frames; }

    // Jumps to startFrame, shows it at once (when running on a node) and plays on.
    void gotoFrameAndPlay(int startFrame, bool loop);
    // Jumps to a frame, shows it and stays there.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { if (!done_) playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    // Current position in frames (fractional between frames).
    double getCurrentFrame() const { return current_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    struct Track {
        std::string name;
        std::optional<int> tag;
        std::array<std::vector<KeyFrame>, kPropertyCount> keys;
        WeakPtr<Node> node;
        std::string shownPicture;
    };

    void bindTracks();
    void apply();
    void applyTrack(Track& track);

    std::vector<Track> tracks_;
    int duration_ = 0;
    int startFrame_ = 0;
    double current_ = 0;
    bool playing_ = false;
    bool loop_ = false;
    bool done_ = false;
};

}  // namespace engine
