// One look snapshot as the ring stage takes it when it ends: the stage opened as
// the map opens it (its house popup closed as a player would), then the left hand
// with its rings ("wuzhi_left", the hand, its nails and what is on them) drawn
// into a render texture, read back, anchored, sized and hung on the screen, the
// snapshot it replaces dropped, and the frame's autorelease drain. On the headless
// (software) renderer, at the design window and at 1080 x 1920; each reports its
// share of a 60 Hz frame (16.7 ms), the bytes the snapshot holds, and its CPU time
// against one thread copying the window's pixels, measured in the same run.

#include <benchmark/benchmark.h>

#include "BenchHost.h"
#include "MemoryFloor.h"
#include "engine/RenderTexture.h"
#include "framework/QuibData.h"
#include "framework/QuibMainLayer.h"
#include "stages/hand/ShouLianView.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

void BM_SnapshotRingStageHand(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    app::HeadlessHost host(benchsupport::headlessOptions(w, h));
    if (!benchsupport::boot(state, host)) return;
    benchsupport::openStage(host, 1, 9);
    benchsupport::closeHousePopups(host);
    auto* stage = dynamic_cast<ShouLianView*>(QuibMainLayer::getInstance()->getUINode());
    if (!stage) {
        state.SkipWithError("no ring stage");
        return;
    }
    stage->onSaveShowLeftShou();  // the first snapshot, so each timed one replaces one
    engine::AutoreleasePool::instance().drain();
    double cpu = 0;
    for (auto _ : state) {
        const double c = benchsupport::cpuNow();
        stage->onSaveShowLeftShou();
        engine::AutoreleasePool::instance().drain();
        cpu += benchsupport::cpuNow() - c;
        benchmark::DoNotOptimize(QuibData::getInstance()->getSaveShowLeftShou());
    }
    if (state.iterations() == 0) return;
    const double ms = cpu / double(state.iterations());
    state.counters["capture_cpu_ms"] = ms;
    state.counters["frame_share"] = ms / kFrameMs;
    if (engine::RenderTexture* t = QuibData::getInstance()->getSaveShowLeftShou())
        state.counters["snapshot_bytes"] = double(t->getTexture()->getPixels().size());
    state.counters["cpu_ratio_1thread_window_copy"] = ms / benchsupport::memcpyMs(w, h);
}

}  // namespace

BENCHMARK(BM_SnapshotRingStageHand)->Args({768, 1024})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
