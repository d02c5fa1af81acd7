#pragma once
// The game in a window titled "Varnelle". The game sees a window of the design
// size (768 x 1024, or --size); the real window is that scaled down to fit the
// screen, resizable, and the picture is letterboxed into it (the renderer's
// logical size). The left mouse button is finger 0: pressing begins the touch,
// motion while pressed moves it, releasing ends it; losing focus or leaving the
// window cancels it. Escape and the AC-back key are the back key (code 6),
// pressed on key down and released on key up. Frames run 60 times a second of
// real time; closing the window ends the game, and so does the game itself.
//
// With no display (the video subsystem cannot start, or only SDL's dummy or
// offscreen driver is there) it plays headless for a few seconds instead and
// writes screenshots to a folder it prints (--shots, or a fresh temporary folder).
//
// With a graphics card SDL draws the frames. Without one (SDL offers only its
// software renderer) the compositor draws them at the design size, and SDL makes
// one unblended, scaled copy of each changed frame to the window.

#include <memory>
#include <string>

#include "app/Host.h"
#include "engine/Math.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace engine {
class Renderer;
}

namespace app {

class DesktopHost : public Host {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost() override;

    // Returns the exit code.
    int run();
    static constexpr double kFallbackSeconds = 5;

    // The largest window of the design's shape that fits the usable screen area
    // (keeping room for a title bar), never larger than the design.
    static void fitWindow(int designW, int designH, int usableW, int usableH, int* w, int* h);

    // Feeds one SDL event to the game (mouse, keys, focus, window). Mouse points
    // are in the renderer's logical coordinates, as SDL delivers them once a logical
    // size is set. False when the event asks to quit.
    bool handleEvent(const SDL_Event& event);
    bool isFingerDown() const { return fingerDown_; }

private:
    engine::Vec2 toGame(int x, int y) const;
    int playHeadlessInstead(const std::string& reason);
    bool openWindow(std::string* why);
    void closeWindow();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    bool videoStarted_ = false;
    bool fingerDown_ = false;
    bool minimized_ = false;
    engine::Vec2 lastPoint_;
};

}  // namespace app
