// Start-up: boot the game on a headless host (folders, settings, audio, canvas,
// the launch hook) and run its first frame, then shut it down again.

#include <benchmark/benchmark.h>

#include "BenchHost.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"

namespace {

void bootAndFirstFrame(benchmark::State& state, int width, int height) {
    for (auto _ : state) {
        app::HeadlessHost host(benchsupport::headlessOptions(width, height));
        if (!benchsupport::boot(state, host)) return;
        host.stepFrames(1);
        engine::Director::getInstance()->drawScene();
        benchmark::DoNotOptimize(host.frameCount());
    }
}

void BM_StartupDesignSize(benchmark::State& state) { bootAndFirstFrame(state, 768, 1024); }
void BM_StartupTallPhone(benchmark::State& state) { bootAndFirstFrame(state, 1080, 1920); }

// A second of game time without drawing, as screen tests step it.
void BM_HeadlessSecond(benchmark::State& state) {
    app::HeadlessHost host(benchsupport::headlessOptions());
    if (!benchsupport::boot(state, host)) return;
    for (auto _ : state) host.stepFrames(60);
}

}  // namespace

BENCHMARK(BM_StartupDesignSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupTallPhone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessSecond)->Unit(benchmark::kMillisecond);
