#pragma once
// The floor the software path is measured against: one memcpy of a buffer of
// RGBA pixels, timed in the same run as the figure it divides.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace benchsupport {

// Milliseconds for one memcpy of w x h pixels, the best of a few.
inline double memcpyMs(int w, int h) {
    std::vector<uint32_t> a(size_t(w) * size_t(h), 0xff336699u), b(a.size());
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto t = std::chrono::steady_clock::now();
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
        std::swap(a, b);
    }
    return best;
}

}  // namespace benchsupport
