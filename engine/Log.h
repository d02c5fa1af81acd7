#pragma once
// The engine's one log. A line has a level, an area ("settings", "layout", ...) and
// a text, and goes to the sink: by default stderr as "area: text". There, warnings
// and errors always print; debug and info lines only in debug builds, so that a
// player's stderr holds only what a developer must hear of. A sink that a test sets
// sees every line of every level, whatever the build.
//
// A damaged file is reported once per run (writeOnce, keyed by the file), however
// often the game loads it. Lines may come from any thread; the sink is called under
// a lock, one line at a time, and must not log itself.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel level, const std::string& area, const std::string& text)>;

    static void write(LogLevel level, const std::string& area, const std::string& text);
    // The first line for `key` in `area` in this run is written, the others dropped.
    static void writeOnce(LogLevel level, const std::string& area, const std::string& key, const std::string& text);

    // A resource file that is there but cannot be read or parsed: a warning
    // "area: path: what", once per file per run.
    static void reportDamaged(const std::string& area, const std::string& path, const std::string& what);
    // A resource the game asked for that is not there: only a debug line, once per
    // name per run (the game probes for some files that may well be absent).
    static void reportMissing(const std::string& area, const std::string& name);

    // Sets where lines go and returns the sink before; an empty one means stderr.
    static Sink setSink(Sink sink);
    // Whether the stderr sink prints debug and info lines (debug builds).
    static bool printsDebugLines();
    // The stderr sink, with its rule for levels.
    static void printToStderr(LogLevel level, const std::string& area, const std::string& text);

    Log() = delete;
};

inline void log(LogLevel level, const std::string& area, const std::string& text) { Log::write(level, area, text); }

}  // namespace engine
