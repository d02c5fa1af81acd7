#pragma once
// Takes the engine log over while it lives: every line, of every level, is kept as
// "area: text" with its level; the sink from before comes back when it goes.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;  // "area: text"
    };

    LogCapture() {
        before_ = engine::Log::setSink([this](engine::LogLevel level, const std::string& area, const std::string& text) {
            lines_.push_back({level, area + ": " + text});
        });
    }
    ~LogCapture() { engine::Log::setSink(std::move(before_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // The warnings and errors: what a player's stderr would show.
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const Line& l : lines_)
            if (l.level == engine::LogLevel::Warning || l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    engine::Log::Sink before_;
};

}  // namespace testsupport
