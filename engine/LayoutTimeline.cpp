/*
 * Plays key frames on a node tree. Building fills tracks with key lists sorted by frame;
 * startWithTarget() then ties each track to a node, and step() moves the current frame and calls
 * apply(), which sets the properties from the keys around that frame. The jump methods share this
 * path, so a jump shows its frame at once if a target is set. Set the duration before jumping,
 * since jumps are clamped to it.
 */
#include "engine/LayoutTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Frame positions come from sums of float frame steps; within this much of a
// frame counts as on it, so 60 steps of 1/60 s reach frame 60 exactly.
constexpr double kFrameEpsilon = 1e-3;

// A given name and a given tag must both match. With neither, the first node tested matches, which
// is the root.
Node* findNode(Node* node, const std::string& name, std::optional<int> tag) {
    const bool nameMatches = name.empty() || node->getName() == name;
    const bool tagMatches = !tag || node->getTag() == *tag;
    if (nameMatches && tagMatches) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findNode(child, name, tag)) return found;
    return nullptr;
}

}  // namespace

LayoutTimeline* LayoutTimeline::create(int durationFrames) { return createObject<LayoutTimeline>(durationFrames); }

bool LayoutTimeline::init(int durationFrames) {
    setDuration(durationFrames);
    return true;
}

size_t LayoutTimeline::addTrack(const std::string& name, std::optional<int> tag) {
    Track track;
    track.name = name;
    track.tag = tag;
    tracks_.push_back(std::move(track));
    return tracks_.size() - 1;
}

void LayoutTimeline::addKeyFrame(size_t track, Property property, const KeyFrame& key) {
    if (track >= tracks_.size()) return;
    auto& keys = tracks_[track].keys[size_t(property)];
    // Keeps each list sorted with one key per frame. applyTrack() relies on both: its binary
    // search needs the order, and its division needs two neighbouring keys to differ in frame.
    auto at = std::lower_bound(keys.begin(), keys.end(), key.frame,
                               [](const KeyFrame& k, int frame) { return k.frame < frame; });
    if (at != keys.end() && at->frame == key.frame) *at = key;
    else keys.insert(at, key);
}

void LayoutTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    startFrame_ = std::clamp(startFrame, 0, duration_);
    current_ = startFrame_;
    loop_ = loop;
    playing_ = true;
    done_ = false;
    // Without a target this does nothing; startWithTarget() then shows the frame.
    apply();
    // A one-shot timeline started on its last frame has nothing left to play.
    if (!loop_ && startFrame_ >= duration_) {
        playing_ = false;
        done_ = true;
    }
}

void LayoutTimeline::gotoFrameAndPause(int frame) {
    // Leaves done_ as it is, so resume() plays on from here only if the timeline had not finished.
    current_ = std::clamp(frame, 0, duration_);
    playing_ = false;
    apply();
}

void LayoutTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Follows the base call because the search starts from target_.
    bindTracks();
    if (playing_ || done_) apply();
}

// Nodes are looked up here and not while playing, so one added or renamed later is not picked up
// until the next start. Clearing shownPicture makes the picture be set again on the new node.
void LayoutTimeline::bindTracks() {
    for (Track& track : tracks_) {
        track.node.reset(target_ ? findNode(target_, track.name, track.tag) : nullptr);
        track.shownPicture.clear();
    }
}

void LayoutTimeline::step(float dt) {
    if (!playing_ || done_) return;
    current_ += double(dt) * kFramesPerSecond;
    if (current_ >= duration_ - kFrameEpsilon) {
        const double span = duration_ - startFrame_;
        if (loop_ && span > 0) {
            const double into = current_ - startFrame_;
            // Carries the overshoot into the next round: from start 0 with duration 60, frame 61.5
            // becomes 1.5. At 59.9995 the epsilon already counts a full round, giving -0.0005,
            // which max() lifts to 0.
            current_ = startFrame_ + std::max(0.0, into - span * std::floor((into + kFrameEpsilon) / span));
        } else if (loop_) {
            // The start is the last frame, so there is no span to divide by; the frame is simply
            // held.
            current_ = startFrame_;
        } else {
            current_ = duration_;
            playing_ = false;
            done_ = true;
        }
    }
    apply();
}

void LayoutTimeline::apply() {
    if (!target_) return;
    // Keep every bound node alive while its values are set.
    RefPtr<Node> keep(target_);
    for (Track& track : tracks_) applyTrack(track);
}

void LayoutTimeline::applyTrack(Track& track) {
    RefPtr<Node> node(track.node.get());
    if (!node) return;
    for (size_t p = 0; p < kPropertyCount; ++p) {
        const auto& keys = track.keys[p];
        if (keys.empty()) continue;
        // The last key frame at or before the current frame (the first one before it starts).
        auto next = std::upper_bound(keys.begin(), keys.end(), current_ + kFrameEpsilon,
                                     [](double frame, const KeyFrame& k) { return frame < k.frame; });
        const KeyFrame& from = next == keys.begin() ? *next : *(next - 1);
        Vec2 value = from.value;
        if (next != keys.begin() && next != keys.end() && from.tween) {
            // With keys at 10 and 20, frame 15 gives t = 0.5. The clamp matters because the
            // epsilon can choose a key just ahead: at 9.9995 the key at 10 is taken and t is
            // slightly negative.
            const double t = (current_ - from.frame) / double(next->frame - from.frame);
            value = from.value + (next->value - from.value) * float(std::clamp(t, 0.0, 1.0));
        }
        switch (Property(p)) {
            case Property::Position: node->setPosition(value); break;
            case Property::Scale: node->setScale(value.x, value.y); break;
            case Property::Rotation: node->setRotation(value.x); break;
            case Property::Opacity:
                node->setOpacity(uint8_t(std::lround(std::clamp(value.x, 0.0f, 255.0f))));
                break;
            case Property::Visible: node->setVisible(value.x != 0); break;
            case Property::Picture:
                // Sets the texture on a change of name, not at each step.
                if (!from.picture.empty() && from.picture != track.shownPicture) {
                    auto* sprite = dynamic_cast<Sprite*>(node.get());
                    if (sprite && !dynamic_cast<Label*>(sprite)) sprite->setTexture(from.picture);
                    track.shownPicture = from.picture;
                }
                break;
        }
    }
}

}  // namespace engine
