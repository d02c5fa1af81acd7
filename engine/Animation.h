#pragma once
// The data of a frame animation: pictures (by file name or by texture), the
// time each frame shows, how many times it plays, and whether the sprite gets
// its own picture back at the end. Several Animate actions may share one.

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class Animation : public Ref {
public:
    // A frame is a picture file (found through the search paths) or, when the
    // file is empty, a texture.
    struct Frame {
        std::string file;
        RefPtr<Texture2D> texture;
    };

    static Animation* create();
    static Animation* create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops = 1);
    static Animation* createWithTextures(const std::vector<Texture2D*>& textures, float delayPerFrame,
                                         unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<std::string>& files, float delayPerFrame, unsigned loops);
    bool init(const std::vector<Texture2D*>& textures, float delayPerFrame, unsigned loops);

    void addFrame(const std::string& file);
    void addFrame(Texture2D* texture);
    const std::vector<Frame>& getFrames() const { return frames_; }
    size_t getFrameCount() const { return frames_.size(); }

    float getDelayPerFrame() const { return delay_; }
    void setDelayPerFrame(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    // The largest unsigned value plays for as good as ever.
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // One loop, in seconds.
    double getDuration() const { return double(delay_) * double(frames_.size()); }

    Animation() = default;

private:
    std::vector<Frame> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
