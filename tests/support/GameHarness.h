#pragma once
// Boots the game in-process on a headless host, for screen tests and playthroughs:
//
//   testsupport::GameHarness game;            // 768 x 1024, fresh temporary data folder
//   ASSERT_TRUE(game.booted()) << game.bootError();
//   game.step(1.0);
//   ASSERT_TRUE(game.tap("menu/play"));
//   EXPECT_TRUE(game.isVisible("popup"));
//   game.shot("after-play");                  // into the test's output folder
//
// Paths are NodePath paths (top-most match first). A tap or drag on a path with no
// match adds a test failure and returns false. Only one harness may live at a time.

#include <memory>
#include <string>

#include "app/HeadlessHost.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "support/ProcessMemory.h"

namespace engine {
class Image;
class Node;
class RecordingAudio;
}  // namespace engine

namespace app {
class ScriptRunner;
}

namespace testsupport {

// A promotion server address on this machine where nothing answers (and the tests'
// fake HTTP client sends nothing at all): the house-ad surfaces are built as with a
// live server whose ads have not come yet.
inline constexpr const char* kSilentPromoServer = "http://127.0.0.1:9";

class GameHarness {
public:
    struct Options {
        int width = 768, height = 1024;
        std::string dataDir;       // "" = a fresh temporary folder, removed at the end
        std::string resourcesDir;  // "" = the project's resources/
        bool drawEveryFrame = false;
        std::string promoServer;   // "" = as the host decides (environment, build); the
                                   // setting goes back to the build's when the harness goes
    };

    GameHarness();
    explicit GameHarness(const Options& options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    bool booted() const { return host_.isBooted(); }
    const std::string& bootError() const { return bootError_; }
    app::HeadlessHost& host() { return host_; }
    const std::string& dataDir() const { return host_.dataDir(); }
    engine::RecordingAudio* audio() const { return host_.audio(); }

    // Game time, in frames of 1/60 s.
    void step(double seconds) { host_.advance(seconds); }
    void stepFrames(long frames) { host_.stepFrames(frames); }
    double time() const { return host_.gameTime(); }

    // Null when nothing matches (no failure added).
    engine::Node* find(const std::string& path) const;
    bool exists(const std::string& path) const { return find(path) != nullptr; }
    // The node and all its ancestors visible; false when missing.
    bool isVisible(const std::string& path) const;

    bool tap(const std::string& path);
    void tapAt(engine::Vec2 point) { host_.tap(point); }
    bool drag(const std::string& from, const std::string& to, double seconds = 0.5);
    void keyBack() { host_.keyBack(); }

    // The window drawn now; pixel(x, y) takes window coordinates, y up.
    // Neither (nor shot or differenceFromSdl) counts in visitPeakKb.
    engine::RefPtr<engine::Image> pixels();
    engine::Color4B pixel(int x, int y);

    // Draws the current frame with the compositor and again with SDL's own software
    // renderer, and returns the share of window pixels where the two differ by more
    // than `levels` in some channel (1 when there is no canvas). With a name, both
    // pictures are written to the output folder when the share exceeds `limit`.
    double differenceFromSdl(const std::string& name = "", double limit = 0.02, int levels = 8);

    // This test's output folder (under the build folder, made on demand).
    std::string outputDir() const;
    // Writes NAME.png (and with `tree` also NAME.json) there; false on failure.
    bool shot(const std::string& name, bool tree = false);

    // The peak resident set of the process since the harness booted the game, in
    // KiB, leaving out the test's own copies of the window (see above).
    long visitPeakKb() { return peak_.peakKb(); }

    // Runs one script line; returns "ok", the printed value, or "error why". One
    // runner serves every line, so the script's fingers stay down between lines.
    std::string run(const std::string& line);

private:
    double compareWithSdl(engine::SoftwareCanvas& window, const std::string& name, double limit, int levels);

    ResidentPeak peak_;
    app::HeadlessHost host_;
    std::unique_ptr<app::ScriptRunner> runner_;
    std::string bootError_;
};

}  // namespace testsupport
