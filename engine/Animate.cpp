/*
 * Maps the progress of an interval action to frames on a sprite. startWithTarget saves the
 * sprite's look, update works out a frame index from the time and touches the sprite only when
 * that index changes, and stop puts the saved look back if the animation asks for it. On a target
 * that is not a sprite, sprite_ stays null and update does nothing.
 */
#include "engine/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createObject<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_.reset(animation);
    duration_ = animation->getDuration() * animation->getLoops();
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = -1;
    if (!sprite_) return;
    originalFile_ = sprite_->getPictureFile();
    originalTexture_.reset(sprite_->getTexture());
    originalRect_ = sprite_->getTextureRect();
    originalSize_ = sprite_->getContentSize();
}

void Animate::update(double t) {
    if (!sprite_ || !target_) return;
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    const size_t count = frames.size();
    const double delay = animation_->getDelayPerFrame();
    size_t index = count - 1;
    // At t = 1 the division would give a whole number of loops and wrap to frame 0, so the last
    // frame is chosen directly. A zero delay takes the same way and is never divided by.
    if (t < 1 && delay > 0) {
        // Counted from the elapsed time itself, so that thousands of loops do
        // not drift off the frame boundaries.
        const double k = std::floor((std::max(0.0, t) * duration_ + kActionTimeEpsilon) / delay);
        // With 4 frames of 0.25 s and 2 loops, t = 0.75 is 1.5 s, so k = 6 and the index is 2.
        index = size_t(std::fmod(k, double(count)));
    }
    if ((long long)index == shown_) return;
    shown_ = (long long)index;
    show(frames[index]);
}

void Animate::show(const Animation::Frame& frame) {
    if (!frame.file.empty()) {
        sprite_->setTexture(frame.file);
    } else if (frame.texture) {
        sprite_->setTexture(frame.texture.get());
    }
}

void Animate::restore() {
    if (!originalFile_.empty()) {
        sprite_->setTexture(originalFile_);
    } else {
        sprite_->setTexture(originalTexture_.get());
    }
    // A sprite showing part of its picture, or sized by its layout, gets that back too.
    if (!(sprite_->getTextureRect() == originalRect_)) sprite_->setTextureRect(originalRect_);
    if (!(sprite_->getContentSize() == originalSize_)) sprite_->setContentSize(originalSize_);
}

void Animate::stop() {
    // A negative shown_ means no frame was set, so there is nothing to undo.
    if (sprite_ && shown_ >= 0 && animation_->getRestoreOriginalFrame()) restore();
    sprite_ = nullptr;
    shown_ = -1;
    originalTexture_.reset();
    ActionInterval::stop();
}

}  // namespace engine
