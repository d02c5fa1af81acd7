#pragma once
// The game's logging helper, a front to the engine's log (engine/Log.h): a tag is
// the log's area. On stderr a warning or an error always prints, a debug line only
// in debug builds; a test can take every line over with setSink.

#include <functional>
#include <string>

class QuibLog {
public:
    enum class Priority { Debug, Info, Warn, Error };
    using Sink = std::function<void(Priority, const std::string& tag, const std::string& text)>;

    static void write(Priority priority, const std::string& tag, const std::string& text);
    static void debug(const std::string& tag, const std::string& text) { write(Priority::Debug, tag, text); }

    // Replaces where lines go (the engine's lines too); an empty sink restores stderr.
    static void setSink(Sink sink);

    QuibLog() = delete;
};
