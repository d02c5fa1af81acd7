#pragma once
// The game booted on a headless host for a benchmark, and the frames timed against
// the 60 Hz frame.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/HeadlessHost.h"
#include "framework/QuibData.h"
#include "framework/QuibScreenManager.h"
#include "support/HousePopups.h"

namespace benchsupport {

using Clock = std::chrono::steady_clock;

// Wall-clock milliseconds since `start`.
inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline app::HostOptions headlessOptions(int width = 768, int height = 1024) {
    app::HostOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    return options;
}

// Boots the host; false, with the benchmark skipped, when the game did not boot.
inline bool boot(benchmark::State& state, app::HeadlessHost& host) {
    if (host.boot()) return true;
    state.SkipWithError("the game did not boot");
    return false;
}

// Opens the scene in the mode (1 hands, 2 feet) as the map does, with the curtain,
// and lets the switch end.
inline void openStage(app::HeadlessHost& host, int mode, int scene) {
    QuibData::getInstance()->setXuanZeType(mode);
    QuibScreenManager::getInstance()->changeScene(scene, true);
    host.advance(2.5);
}

// Closes the house-ad popups that came with a stage, with their close buttons, as
// a player does; at most a few seconds of game time.
inline void closeHousePopups(app::HeadlessHost& host) {
    for (int i = 0; i < 50; ++i) {
        engine::Node* close = testsupport::houseCloseButton();
        if (!close) break;
        host.tap(app::HeadlessHost::centreOf(close));
        host.stepFrames(6);
    }
    host.advance(0.5);
}

// Runs `frame` once an iteration, timed by the wall clock, and reports the mean as
// "frame_ms" and as a share of the 60 Hz frame, "frame_share".
template <class Frame>
void timeFrames(benchmark::State& state, Frame&& frame) {
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        totalMs += msSince(start);
    }
    const double ms = state.iterations() > 0 ? totalMs / double(state.iterations()) : 0;
    state.counters["frame_ms"] = ms;
    state.counters["frame_share"] = ms / (1000.0 / 60);
}

}  // namespace benchsupport
