#pragma once
// How the compositor's pixels are named to pixman. They are premultiplied bytes
// r, g, b, a; every operation asked of pixman treats the three colour channels
// alike, so they are handed over as a8r8g8b8 (r and b swapped in pixman's eyes),
// the format pixman's fast paths serve (solid fills, scaled and masked copies).
// A colour given to pixman swaps r and b to match.

#include <pixman.h>

#include <cstdint>

namespace engine {

constexpr pixman_format_code_t kPixmanPremultiplied = PIXMAN_a8r8g8b8;
constexpr pixman_format_code_t kPixmanOpaque = PIXMAN_x8r8g8b8;  // alpha ignored, read as opaque

// 8-bit channels as pixman's 16-bit colour, in the channel order above.
inline pixman_color_t pixmanColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {uint16_t(b * 257), uint16_t(g * 257), uint16_t(r * 257), uint16_t(a * 257)};
}

}  // namespace engine
