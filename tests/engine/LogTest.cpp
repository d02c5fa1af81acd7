// The engine log: where lines go, which levels the player's stderr shows, and
// capturing it in a test.

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/LogCapture.h"

using namespace engine;
using testsupport::LogCapture;

namespace {

// Sinks nest: setSink hands back the sink it replaces, and a LogCapture takes over from whatever
// sink is in force when it is built.
TEST(Log, ASinkSeesEveryLevelAndTheSinkBeforeComesBack) {
    std::vector<std::string> outer;
    // The lambda holds outer by reference, so this sink must be gone before outer is. That is why
    // before goes back in at the end of the test.
    Log::Sink before = Log::setSink([&](LogLevel, const std::string& area, const std::string& text) {
        outer.push_back(area + ": " + text);
    });
    {
        // The inner scope matters: when the capture is destroyed, the sink above is in force
        // again, and the line logged after the scope lands in outer.
        LogCapture capture;
        log(LogLevel::Debug, "layout", "a debug line");
        log(LogLevel::Info, "audio", "an info line");
        log(LogLevel::Warning, "plist", "a warning");
        log(LogLevel::Error, "http", "an error");
        // An assertion that stops the test, since the lines below index into the list.
        ASSERT_EQ(capture.lines().size(), 4u);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Debug);
        EXPECT_EQ(capture.lines()[2].text, "plist: a warning");
        EXPECT_EQ(capture.warnings(), (std::vector<std::string>{"plist: a warning", "http: an error"}));
        EXPECT_TRUE(outer.empty());
    }
    log(LogLevel::Warning, "settings", "after");
    EXPECT_EQ(outer, std::vector<std::string>{"settings: after"});
    Log::setSink(std::move(before));
}

// What reaches stderr without a sink: warnings and errors in every build, debug
// and info lines only in a debug build.
TEST(Log, StderrShowsWarningsAlwaysAndDebugLinesOnlyInADebugBuild) {
    // With a null sink the lines go to stderr. The warning and the error are logged first, so the
    // expected text for a debug build is the release text with two lines added at its end.
    Log::Sink before = Log::setSink(nullptr);
    ::testing::internal::CaptureStderr();
    log(LogLevel::Warning, "settings", "cannot save x");
    log(LogLevel::Error, "http", "handler threw");
    log(LogLevel::Debug, "layout", "a debug line");
    log(LogLevel::Info, "audio", "an info line");
    const std::string err = ::testing::internal::GetCapturedStderr();
    Log::setSink(std::move(before));
#ifdef NDEBUG
    EXPECT_FALSE(Log::printsDebugLines());
    EXPECT_EQ(err, "settings: cannot save x\nhttp: handler threw\n");
#else
    EXPECT_TRUE(Log::printsDebugLines());
    EXPECT_EQ(err, "settings: cannot save x\nhttp: handler threw\nlayout: a debug line\naudio: an info line\n");
#endif
}

// Eight calls leave five lines. What counts is the pair of area and key, not the text: "second" is
// dropped though it differs from "first", while once-a.png is written again under plist. Keys
// outlive the capture, so these paths should stay particular to this test.
TEST(Log, ALineForTheSameKeyIsWrittenOncePerRunAndKeysAreKeptPerArea) {
    LogCapture capture;
    Log::writeOnce(LogLevel::Warning, "picture", "/r/once-a.png", "first");
    Log::writeOnce(LogLevel::Warning, "picture", "/r/once-a.png", "second");
    Log::writeOnce(LogLevel::Warning, "picture", "/r/once-b.png", "other file");
    Log::writeOnce(LogLevel::Warning, "plist", "/r/once-a.png", "other area");
    Log::reportDamaged("font", "/r/once-c.fnt", "line 3 is malformed");
    Log::reportDamaged("font", "/r/once-c.fnt", "line 3 is malformed");
    Log::reportMissing("layout", "once-d.json");
    Log::reportMissing("layout", "once-d.json");
    std::vector<std::string> texts;
    for (const auto& l : capture.lines()) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"picture: first", "picture: other file", "plist: other area",
                                               "font: /r/once-c.fnt: line 3 is malformed",
                                               "layout: missing once-d.json"}));
    // A missing file is only a debug line; damage is a warning.
    EXPECT_EQ(capture.warnings().size(), 4u);
}

}  // namespace
