#pragma once
// The floor the software path is measured against: one thread's memcpy of as
// many RGBA pixels as the drawing wrote, timed in the same run as the figure it
// divides; and a screen's frames timed against it in CPU time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

#include "BenchHost.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SoftwareCanvas.h"

namespace benchsupport {

// CPU milliseconds of the whole process (every thread) since `start`, a value of cpuNow().
inline double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Milliseconds for one memcpy of `pixels` RGBA pixels on one thread, the best of a
// few (one thread, so wall and CPU time are the same).
inline double memcpyPixelsMs(long long pixels) {
    if (pixels <= 0) return 0;
    std::vector<uint32_t> a(size_t(pixels), 0xff336699u), b(a.size());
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
inline double memcpyMs(int w, int h) { return memcpyPixelsMs((long long)w * h); }

// Times frames of a screen, `tick` changing the game for one frame before each.
// Every ratio is CPU time (all threads the drawing used, added up) against a floor
// of one thread copying the same number of pixels, so that a frame drawn on four
// threads is not flattered by a one-thread floor:
//   full_cpu_ms      the frame drawn from nothing, CPU time of every thread
//   full_wall_ms     the same, wall clock (on up to `full_threads` threads)
//   full_floor_ms    one memcpy of the window on one thread, times the full
//                    frame's overdraw (pixels written / window pixels)
//   full_cpu_ratio_1thread_floor = full_cpu_ms / full_floor_ms
//   frame_cpu_ms     the ordinary frame (only the changed tiles drawn again)
//   frame_floor_ms   one memcpy of the frame's dirty area (its changed tiles) on
//                    one thread, times the frame's overdraw there
//   frame_cpu_ratio_1thread_dirty_floor = frame_cpu_ms / frame_floor_ms
//   dirty_share      changed tiles / all tiles; overdraw: pixels written / window pixels
inline void timeScreen(benchmark::State& state, app::HeadlessHost& host, const std::function<void()>& tick) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer& r = host.canvas()->renderer();
    const int w = r.getWidth(), h = r.getHeight();
    double frame = 0, full = 0, fullWall = 0, fullPixels = 0, framePixels = 0, dirtyPixels = 0, dirty = 0;
    int threads = 1, frameThreads = 1;
    long n = 0;
    for (auto _ : state) {
        tick();
        double c = cpuNow();
        director->drawScene();
        frame += cpuNow() - c;
        const auto stats = r.getFrameStats();
        framePixels += double(stats.pixels);
        frameThreads = std::max(frameThreads, stats.threads);
        if (stats.tiles > 0) dirty += double(stats.dirtyTiles) / double(stats.tiles);
        dirtyPixels += std::min(double(stats.dirtyTiles) * engine::DamageGrid::kTile * engine::DamageGrid::kTile,
                                double(w) * h);
        r.invalidate();
        const auto t = Clock::now();
        c = cpuNow();
        director->drawScene();
        full += cpuNow() - c;
        fullWall += msSince(t);
        fullPixels += double(r.getFrameStats().pixels);
        threads = std::max(threads, r.getFrameStats().threads);
        ++n;
    }
    if (n == 0) return;
    const double k = 1.0 / double(n);
    const double fullFloor = memcpyMs(w, h) * fullPixels / (double(w) * h * double(n));
    const double frameFloor =
        dirtyPixels > 0 ? memcpyPixelsMs((long long)(dirtyPixels * k)) * framePixels / dirtyPixels : 0;
    state.counters["full_cpu_ms"] = full * k;
    state.counters["full_wall_ms"] = fullWall * k;
    state.counters["full_threads"] = threads;
    state.counters["full_floor_ms"] = fullFloor;
    state.counters["overdraw"] = fullPixels * k / (double(w) * h);
    state.counters["full_cpu_ratio_1thread_floor"] = fullFloor > 0 ? full * k / fullFloor : 0;
    state.counters["frame_cpu_ms"] = frame * k;
    state.counters["frame_threads"] = frameThreads;
    state.counters["frame_floor_ms"] = frameFloor;
    state.counters["dirty_share"] = dirty * k;
    state.counters["frame_cpu_ratio_1thread_dirty_floor"] = frameFloor > 0 ? frame * k / frameFloor : 0;
}

}  // namespace benchsupport
