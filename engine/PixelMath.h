#pragma once
// Byte arithmetic of premultiplied RGBA pixels (uint32: r in the low byte, a in the high).

#include <cstdint>

#include "engine/Math.h"

namespace engine {

// A premultiplied colour as one pixel.
inline uint32_t packed(Color4B premul) {
    return uint32_t(premul.r) | uint32_t(premul.g) << 8 | uint32_t(premul.b) << 16 | uint32_t(premul.a) << 24;
}

// Rounded c * a / 255, exact for every pair of bytes.
inline uint32_t mul255(uint32_t c, uint32_t a) {
    const uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Each of the four bytes of p times a / 255 (rounded), two at a time.
inline uint32_t scalePixel(uint32_t p, uint32_t a) {
    uint32_t rb = (p & 0x00ff00ffu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ga = ((p >> 8) & 0x00ff00ffu) * a + 0x00800080u;
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ga;
}

// Source over destination.
inline uint32_t over(uint32_t s, uint32_t d) { return s + scalePixel(d, 255 - (s >> 24)); }

// Bytewise sum, each byte held at 255.
inline uint32_t addSaturated(uint32_t s, uint32_t d) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t v = ((s >> shift) & 0xffu) + ((d >> shift) & 0xffu);
        out |= (v > 255 ? 255u : v) << shift;
    }
    return out;
}

}  // namespace engine
