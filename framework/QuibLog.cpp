/*
 * Translates between the game's log priorities and the engine's levels, so that callers need not
 * know the engine's log. Lines go out through levelOf and come back to a custom sink through
 * priorityOf, so the two switches must stay mirror images.
 */
#include "framework/QuibLog.h"

#include "engine/Log.h"

namespace {

engine::LogLevel levelOf(QuibLog::Priority priority) {
    switch (priority) {
        case QuibLog::Priority::Debug: return engine::LogLevel::Debug;
        case QuibLog::Priority::Info: return engine::LogLevel::Info;
        case QuibLog::Priority::Warn: return engine::LogLevel::Warning;
        case QuibLog::Priority::Error: return engine::LogLevel::Error;
    }
    // Reached only by a value outside the enum, which then counts as an error and is not lost
    // among the debug lines.
    return engine::LogLevel::Error;
}

QuibLog::Priority priorityOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug: return QuibLog::Priority::Debug;
        case engine::LogLevel::Info: return QuibLog::Priority::Info;
        case engine::LogLevel::Warning: return QuibLog::Priority::Warn;
        case engine::LogLevel::Error: return QuibLog::Priority::Error;
    }
    return QuibLog::Priority::Error;
}

}  // namespace

void QuibLog::write(Priority priority, const std::string& tag, const std::string& text) {
    engine::log(levelOf(priority), tag, text);
}

void QuibLog::setSink(Sink sink) {
    // Checked before wrapping: the lambda below is never empty itself, and calling an empty sink
    // inside it would throw.
    if (!sink) {
        engine::Log::setSink(nullptr);
        return;
    }
    engine::Log::setSink([sink = std::move(sink)](engine::LogLevel level, const std::string& area,
                                                  const std::string& text) { sink(priorityOf(level), area, text); });
}
