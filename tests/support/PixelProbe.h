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

// The share of pixels of two same-sized images that differ by more than `levels`
// in some channel (1 when the sizes differ).
inline double farApartShare(const engine::Image& a, const engine::Image& b, int levels) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.empty()) return 1;
    const unsigned char* p = a.getData();
    const unsigned char* q = b.getData();
    size_t far = 0;
    for (size_t i = 0; i < a.getDataLen(); i += 4) {
        bool apart = false;
        for (int k = 0; k < 4; ++k) apart = apart || std::abs(int(p[i + k]) - int(q[i + k])) > levels;
        far += apart;
    }
    return double(far) / double(a.getDataLen() / 4);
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
