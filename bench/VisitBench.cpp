// A whole scripted visit (visit.txt: the logo, home, choice, map, every stop in
// order, the showcase) as whole processes of the game's binary, headless, at a
// tablet's and a tall phone's window. CPU time (user + system), wall clock and
// minor page faults of the child, min and median of runs.
//
// With VARNELLE_OLD_BINARY set to another build of the game (an earlier commit),
// its runs alternate with this one's and the ratios of this binary's CPU time to
// its are given; VARNELLE_OLD_RESOURCES, if set, is that binary's --resources
// (else it reads its own). The script needs a promotion server set: both are given
// a port on 127.0.0.1 that this process holds bound but never listens on, so every
// request is refused at once, as offline.

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ProcessRuns.h"

namespace {

using benchsupport::medianOf;
using benchsupport::minOf;
using benchsupport::runProcess;

constexpr int kRuns = 5;

// A port nothing answers on, held for as long as this lives.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

struct Series {
    std::vector<double> cpu, wall, faults;
    void add(const benchsupport::ProcessRun& r) {
        cpu.push_back(r.cpuMs);
        wall.push_back(r.wallMs);
        faults.push_back(r.faults);
    }
};

void BM_VisitProcesses(benchmark::State& state) {
    RefusingPort port;
    if (!port.port()) {
        state.SkipWithError("no port for the promotion server");
        return;
    }
    const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    const std::vector<std::string> args = {"--headless",     "--size",
                                           size,             "--promo-server",
                                           "http://127.0.0.1:" + std::to_string(port.port()),
                                           "--script",       VARNELLE_VISIT_SCRIPT};
    std::vector<std::string> game = {VARNELLE_BINARY};
    game.insert(game.end(), args.begin(), args.end());
    std::vector<std::string> old;
    if (const char* path = std::getenv("VARNELLE_OLD_BINARY"); path && *path) {
        old = {path};
        old.insert(old.end(), args.begin(), args.end());
        if (const char* res = std::getenv("VARNELLE_OLD_RESOURCES"); res && *res) {
            old.push_back("--resources");
            old.push_back(res);
        }
    }
    Series ours, theirs;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const benchsupport::ProcessRun g = runProcess(game);
            if (!g.ok) {
                state.SkipWithError("the game's binary did not play the visit to its end");
                return;
            }
            ours.add(g);
            if (old.empty()) continue;
            const benchsupport::ProcessRun o = runProcess(old);
            if (!o.ok) {
                state.SkipWithError("the other binary did not play the visit to its end");
                return;
            }
            theirs.add(o);
        }
    }
    state.counters["cpu_min_ms"] = minOf(ours.cpu);
    state.counters["cpu_median_ms"] = medianOf(ours.cpu);
    state.counters["wall_min_ms"] = minOf(ours.wall);
    state.counters["faults_min"] = minOf(ours.faults);
    if (old.empty()) return;
    state.counters["old_cpu_min_ms"] = minOf(theirs.cpu);
    state.counters["old_cpu_median_ms"] = medianOf(theirs.cpu);
    state.counters["old_faults_min"] = minOf(theirs.faults);
    state.counters["cpu_ratio_min"] = minOf(ours.cpu) / minOf(theirs.cpu);
    state.counters["cpu_ratio_median"] = medianOf(ours.cpu) / medianOf(theirs.cpu);
}

}  // namespace

BENCHMARK(BM_VisitProcesses)->Args({768, 1024})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);
