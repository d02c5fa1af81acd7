#pragma once
// A box of whole pixels, half-open: columns x0..x1-1, rows y0..y1-1. Used in
// picture (texel) and device coordinates, both with rows counted top-down.

#include <algorithm>

namespace engine {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    constexpr PixelBox() = default;
    constexpr PixelBox(int ax0, int ay0, int ax1, int ay1) : x0(ax0), y0(ay0), x1(ax1), y1(ay1) {}
    static constexpr PixelBox sized(int width, int height) { return {0, 0, width, height}; }

    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr int width() const { return x1 - x0; }
    constexpr int height() const { return y1 - y0; }
    constexpr long long area() const { return empty() ? 0 : (long long)width() * height(); }
    constexpr bool contains(const PixelBox& o) const {
        return o.empty() || (o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    constexpr PixelBox intersect(const PixelBox& o) const {
        PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? PixelBox() : r;
    }
    // The smallest box holding both; an empty box adds nothing.
    constexpr PixelBox unite(const PixelBox& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    constexpr bool operator==(const PixelBox&) const = default;
};

}  // namespace engine
