/*
 * Builds a frame list from file names or textures, in the order given. Both list-taking init
 * methods go through addFrame, so empty names and null textures are dropped and add nothing to
 * getDuration.
 */
#include "engine/Animation.h"

namespace engine {

Animation* Animation::create() { return createObject<Animation>(); }

Animation* Animation::create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops) {
    return createObject<Animation>(files, delayPerFrame, loops);
}

Animation* Animation::createWithTextures(const std::vector<Texture2D*>& textures, float delayPerFrame,
                                         unsigned loops) {
    return createObject<Animation>(textures, delayPerFrame, loops);
}

bool Animation::init(const std::vector<std::string>& files, float delayPerFrame, unsigned loops) {
    for (const std::string& file : files) addFrame(file);
    // Goes through the setter so that a negative delay becomes 0.
    setDelayPerFrame(delayPerFrame);
    loops_ = loops;
    return true;
}

bool Animation::init(const std::vector<Texture2D*>& textures, float delayPerFrame, unsigned loops) {
    for (Texture2D* texture : textures) addFrame(texture);
    setDelayPerFrame(delayPerFrame);
    loops_ = loops;
    return true;
}

void Animation::addFrame(const std::string& file) {
    if (!file.empty()) frames_.push_back(Frame{file, nullptr});
}

void Animation::addFrame(Texture2D* texture) {
    // The file name stays empty on purpose: Animate::show looks at it first and uses the texture
    // only when it is empty.
    if (texture) frames_.push_back(Frame{{}, RefPtr<Texture2D>(texture)});
}

}  // namespace engine
