#pragma once
// Pixels and textures made in memory, for drawing tests and benchmarks. The
// textures are autoreleased, like every create(); null if the engine cannot make them.

#include <cstddef>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace testsupport {

// A w x h texture of RGBA pixels, top row first.
inline engine::Texture2D* textureFromPixels(const unsigned char* rgba, int w, int h) {
    engine::RefPtr<engine::Image> image(engine::Image::create());
    image->initWithRawData(rgba, w, h);
    return engine::Texture2D::createWithImage(image.get());
}

// w x h RGBA pixels of one colour.
inline std::vector<unsigned char> solidPixels(int w, int h, engine::Color4B c) {
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return px;
}

// A w x h texture of one colour.
inline engine::Texture2D* solidTexture(int w, int h, engine::Color4B c) {
    const std::vector<unsigned char> px = solidPixels(w, h, c);
    return textureFromPixels(px.data(), w, h);
}

}  // namespace testsupport
