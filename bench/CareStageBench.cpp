// A frame of the hand care stage while the hand cream is rubbed in: the two
// brush steps of one move, each copying into its layer's texture, then the
// frame's update and its drawing on the headless renderer. Reported against the
// 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Director.h"
#include "HandCreamRub.h"

namespace {

void rubHandCream(benchmark::State& state, int width, int height, bool rub = true) {
    benchsupport::HandCreamRub scene(width, height);
    if (const char* error = scene.error()) {
        state.SkipWithError(error);
        return;
    }
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (rub) scene.rub();
        scene.host().stepFrames(1);
        engine::Director::getInstance()->drawScene();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = state.iterations() > 0 ? totalMs / double(state.iterations()) : 0;
    state.counters["frame_ms"] = ms;
    state.counters["frame_share"] = ms / (1000.0 / 60);
}

void BM_HandCreamFrameDesignSize(benchmark::State& state) { rubHandCream(state, 768, 1024); }
void BM_HandCreamFrameTallPhone(benchmark::State& state) { rubHandCream(state, 1080, 1920); }
// The same frame without the brush: what the drawing alone costs.
void BM_HandCareFrameNoBrush(benchmark::State& state) { rubHandCream(state, 768, 1024, false); }

}  // namespace

BENCHMARK(BM_HandCreamFrameDesignSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandCreamFrameTallPhone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandCareFrameNoBrush)->Unit(benchmark::kMillisecond);
