#pragma once
// The game's one logging helper. Lines go to stderr in debug builds only (the
// player never sees them); a test can take them over with setSink.

#include <functional>
#include <string>

class QuibLog {
public:
    enum class Priority { Debug, Info, Warn, Error };
    using Sink = std::function<void(Priority, const std::string& tag, const std::string& text)>;

    static void write(Priority priority, const std::string& tag, const std::string& text);
    static void debug(const std::string& tag, const std::string& text) { write(Priority::Debug, tag, text); }

    // Replaces where lines go; an empty sink restores the default.
    static void setSink(Sink sink);

    QuibLog() = delete;
};
