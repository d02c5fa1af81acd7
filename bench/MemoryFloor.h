#pragma once
// The floor the software path is measured against: one memcpy of a buffer of
// RGBA pixels, timed in the same run as the figure it divides; and a screen's
// frames timed against it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "BenchHost.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SoftwareCanvas.h"

namespace benchsupport {

// Milliseconds for one memcpy of w x h pixels, the best of a few.
inline double memcpyMs(int w, int h) {
    std::vector<uint32_t> a(size_t(w) * size_t(h), 0xff336699u), b(a.size());
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto t = Clock::now();
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        best = std::min(best, msSince(t));
        std::swap(a, b);
    }
    return best;
}

// Times frames of a screen, `tick` changing the game for one frame before each:
//   frame_ms   the ordinary frame (only what changed is drawn again)
//   full_ms    the same frame drawn from nothing
//   floor_ms   memcpyMs of the window times the full frame's overdraw
//   full_ratio = full_ms / floor_ms, frame_ratio = frame_ms / floor_ms
inline void timeScreen(benchmark::State& state, app::HeadlessHost& host, const std::function<void()>& tick) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer& r = host.canvas()->renderer();
    const int w = r.getWidth(), h = r.getHeight();
    const double copy = memcpyMs(w, h);
    double frame = 0, full = 0, overdraw = 0, dirty = 0;
    long n = 0;
    for (auto _ : state) {
        tick();
        auto t = Clock::now();
        director->drawScene();
        frame += msSince(t);
        const auto stats = r.getFrameStats();
        if (stats.tiles > 0) dirty += double(stats.dirtyTiles) / double(stats.tiles);
        r.invalidate();
        t = Clock::now();
        director->drawScene();
        full += msSince(t);
        overdraw += double(r.getFrameStats().pixels) / (double(w) * h);
        ++n;
    }
    if (n == 0) return;
    frame /= double(n);
    full /= double(n);
    overdraw /= double(n);
    dirty /= double(n);
    const double floor = copy * overdraw;
    state.counters["frame_ms"] = frame;
    state.counters["full_ms"] = full;
    state.counters["floor_ms"] = floor;
    state.counters["overdraw"] = overdraw;
    state.counters["dirty_share"] = dirty;
    state.counters["full_ratio"] = full / floor;
    state.counters["frame_ratio"] = frame / floor;
}

}  // namespace benchsupport
