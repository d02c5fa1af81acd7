// Start-up as whole processes: the game's binary run headless to its first frame
// (boot, the logo screen, one frame drawn, then the end of the run) against a
// bare SDL program that loads and shows one picture, the logo, at the same size
// (bare/BareSdlStart.cpp). Runs of the two alternate, so that whatever else the
// machine does weighs on both alike; the min and the median of each are given,
// wall clock, CPU time (user + system) and minor page faults of the child.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchHost.h"
#include "ProcessRuns.h"
#include "app/HeadlessHost.h"

namespace {

using benchsupport::medianOf;
using benchsupport::minOf;
using benchsupport::runProcess;

constexpr int kRuns = 15;

void BM_StartupProcesses(benchmark::State& state) {
    const std::string w = std::to_string(state.range(0)), h = std::to_string(state.range(1));
    const std::vector<std::string> game = {VARNELLE_BINARY, "--headless", "--size", w + "x" + h, "--seconds", "0.0167"};
    const std::vector<std::string> bare = {VARNELLE_BARE_START, VARNELLE_RESOURCES "/common/logo.png", w, h};
    std::vector<double> gw, gc, gf, bw, bc, bf;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const benchsupport::ProcessRun g = runProcess(game), b = runProcess(bare);
            if (!g.ok || !b.ok) {
                state.SkipWithError(g.ok ? "the bare SDL program failed" : "the game's binary failed");
                return;
            }
            gw.push_back(g.wallMs);
            gc.push_back(g.cpuMs);
            gf.push_back(g.faults);
            bw.push_back(b.wallMs);
            bc.push_back(b.cpuMs);
            bf.push_back(b.faults);
        }
    }
    state.counters["game_min_ms"] = minOf(gw);
    state.counters["game_median_ms"] = medianOf(gw);
    state.counters["bare_min_ms"] = minOf(bw);
    state.counters["bare_median_ms"] = medianOf(bw);
    state.counters["ratio_min"] = minOf(gw) / minOf(bw);
    state.counters["ratio_median"] = medianOf(gw) / medianOf(bw);
    state.counters["game_cpu_min_ms"] = minOf(gc);
    state.counters["bare_cpu_min_ms"] = minOf(bc);
    state.counters["cpu_ratio_min"] = minOf(bc) > 0 ? minOf(gc) / minOf(bc) : 0;
    state.counters["game_faults_min"] = minOf(gf);
    state.counters["bare_faults_min"] = minOf(bf);
}

// A second of game time without drawing, as screen tests step it.
void BM_HeadlessSecond(benchmark::State& state) {
    app::HeadlessHost host(benchsupport::headlessOptions());
    if (!benchsupport::boot(state, host)) return;
    for (auto _ : state) host.stepFrames(60);
}

}  // namespace

BENCHMARK(BM_StartupProcesses)->Args({768, 1024})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessSecond)->Unit(benchmark::kMillisecond);
