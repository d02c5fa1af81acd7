#pragma once
// Pixel checks on read-backs. Engine space is y-up; images are stored top row first.

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/Image.h"
#include "engine/Math.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Color3B& c) {
    return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
}  // namespace engine

namespace testsupport {

// The pixel whose centre is at (x + 0.5, y + 0.5) in engine (y-up) window coordinates.
inline engine::Color4B pixelAt(const engine::Image& image, int x, int y) {
    return image.getPixel(x, image.getHeight() - 1 - y);
}

inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// For EXPECT_PRED_FORMAT-free use: EXPECT_TRUE(near(...)) << describe(...).
inline std::string describe(const engine::Color4B& got, const engine::Color4B& want) {
    auto s = [](const engine::Color4B& c) {
        return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a) + ")";
    };
    return "got " + s(got) + " want " + s(want);
}

}  // namespace testsupport
