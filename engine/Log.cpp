/*
 * Sends log lines to a replaceable sink, or to stderr when none is set. The writers and setSink
 * share one process-wide State under its mutex; the report functions go through writeOnce, which
 * remembers area and key so that a repeated problem is logged once a run.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace engine {

namespace {

struct State {
    // Held while the sink runs and not recursive, so a sink must not log or call setSink itself.
    std::mutex lock;
    Log::Sink sink;
    std::set<std::pair<std::string, std::string>> said;
};

State& state() {
    static State s;
    return s;
}

void deliver(State& s, LogLevel level, const std::string& area, const std::string& text) {
    if (s.sink) s.sink(level, area, text);
    else Log::printToStderr(level, area, text);
}

}  // namespace

bool Log::printsDebugLines() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Log::printToStderr(LogLevel level, const std::string& area, const std::string& text) {
    if ((level == LogLevel::Debug || level == LogLevel::Info) && !printsDebugLines()) return;
    std::fprintf(stderr, "%s: %s\n", area.c_str(), text.c_str());
}

void Log::write(LogLevel level, const std::string& area, const std::string& text) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    deliver(s, level, area, text);
}

void Log::writeOnce(LogLevel level, const std::string& area, const std::string& key, const std::string& text) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // The first text for a key wins; later ones are dropped even if they differ.
    if (!s.said.emplace(area, key).second) return;
    deliver(s, level, area, text);
}

void Log::reportDamaged(const std::string& area, const std::string& path, const std::string& what) {
    writeOnce(LogLevel::Warning, area, path, path + ": " + what);
}

void Log::reportMissing(const std::string& area, const std::string& name) {
    // The prefix keeps this key apart from the bare paths used by reportDamaged.
    writeOnce(LogLevel::Debug, area, "missing:" + name, "missing " + name);
}

Log::Sink Log::setSink(Sink sink) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return std::exchange(s.sink, std::move(sink));
}

}  // namespace engine
