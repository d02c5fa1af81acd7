/*
 * Hands each line to the installed sink, or, when there is none, prints it to stderr in builds
 * without NDEBUG.
 */
#include "framework/QuibLog.h"

#include <cstdio>

namespace {

QuibLog::Sink& sink() {
    // Made on the first call, so code that logs while other statics are still being built finds it
    // ready.
    static QuibLog::Sink current;
    return current;
}

char letter(QuibLog::Priority priority) {
    switch (priority) {
        case QuibLog::Priority::Debug: return 'D';
        case QuibLog::Priority::Info: return 'I';
        case QuibLog::Priority::Warn: return 'W';
        case QuibLog::Priority::Error: return 'E';
    }
    return '?';
}

}  // namespace

void QuibLog::write(Priority priority, const std::string& tag, const std::string& text) {
    // An installed sink gets its lines in release builds too; only the stderr path below depends
    // on NDEBUG.
    if (sink()) {
        sink()(priority, tag, text);
        return;
    }
#ifndef NDEBUG
    std::fprintf(stderr, "%c/%s: %s\n", letter(priority), tag.c_str(), text.c_str());
#else
    (void)priority;
    (void)tag;
    (void)text;
    (void)letter;
#endif
}

void QuibLog::setSink(Sink sink_) { sink() = std::move(sink_); }
