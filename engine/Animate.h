#pragma once
// Plays a frame animation on a sprite: each frame's picture for the animation's
// delay, the given number of loops, ending on the last frame or, when the
// animation asks for it, on the picture the sprite had before (also when the
// action is stopped early). On a node that is not a sprite it only takes its time.
//
// The length is fixed when the action is made: frames, delay and loops of the
// animation at that moment.

#include <string>

#include "engine/ActionInterval.h"
#include "engine/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    void show(const Animation::Frame& frame);
    void restore();

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, while it runs on a sprite
    long long shown_ = -1;      // index of the frame on the sprite, -1 before the first
    // What the sprite showed before.
    std::string originalFile_;
    RefPtr<Texture2D> originalTexture_;
    Rect originalRect_;
    Size originalSize_;
};

}  // namespace engine
