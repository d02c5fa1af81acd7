/*
 * Runs the game in an SDL window: run() opens the window, prepares and launches the game, then
 * repeats a loop of handling events, advancing one frame and sleeping off the rest of the
 * interval. Mouse and key events become touches and back-key presses for the engine's dispatcher.
 * If openWindow() fails at any step, whatever it had opened is closed and a HeadlessHost plays in
 * its place. The renderer must be handed to the director before launch and be destroyed before the
 * SDL renderer it draws with.
 */
#include "app/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/HeadlessHost.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Renderer.h"
#include "engine/SdlAudio.h"

namespace app {

namespace {

constexpr int kFinger = 0;
// Room for the window's title bar and frame, which the usable bounds include.
constexpr int kDecoration = 48;
// A frame longer than this (a breakpoint, a suspended laptop) counts as this long.
constexpr double kMaxFrameSeconds = 0.25;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : Host(std::move(options)) {}

// The game is shut down first, while the renderer and the window still exist.
DesktopHost::~DesktopHost() {
    shutdown();
    closeWindow();
}

// A 768 x 1024 design on a usable area of 1920 x 1040 leaves 1040 - 48 = 992 for the height, so
// the scale is 992 / 1024 = 0.96875 and the window 744 x 992. Unknown bounds (0 x 0) keep the
// scale at 1, and neither side drops below 1.
void DesktopHost::fitWindow(int designW, int designH, int usableW, int usableH, int* w, int* h) {
    double scale = 1;
    if (usableW > 0 && usableH > kDecoration) {
        scale = std::min({1.0, double(usableW) / designW, double(usableH - kDecoration) / designH});
    }
    *w = std::max(1, int(designW * scale + 0.5));
    *h = std::max(1, int(designH * scale + 0.5));
}

// With a height of 1024, the top left point (0, 0) becomes (0.5, 1023.5).
engine::Vec2 DesktopHost::toGame(int x, int y) const {
    // Pixel centres; the game's y axis points up.
    return engine::Vec2(float(x) + 0.5f, float(options().height) - (float(y) + 0.5f));
}

// fingerDown_ keeps touches paired: a move, end or cancel is sent only after a begin, and each
// begin is followed by at most one end or cancel. A release that arrives after a cancel is
// therefore ignored.
bool DesktopHost::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
            fingerDown_ = true;
            lastPoint_ = toGame(e.button.x, e.button.y);
            dispatcher()->touchBegan(kFinger, lastPoint_);
        }
        break;
    case SDL_MOUSEMOTION:
        if (fingerDown_) {
            lastPoint_ = toGame(e.motion.x, e.motion.y);
            dispatcher()->touchMoved(kFinger, lastPoint_);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
            fingerDown_ = false;
            lastPoint_ = toGame(e.button.x, e.button.y);
            dispatcher()->touchEnded(kFinger, lastPoint_);
        }
        break;
    case SDL_KEYDOWN:
        // Key repeats are dropped, so holding the key counts as one press.
        if (isBackKey(e.key.keysym.sym) && !e.key.repeat) dispatcher()->keyPressed(engine::KEY_BACK);
        break;
    case SDL_KEYUP:
        if (isBackKey(e.key.keysym.sym)) dispatcher()->keyReleased(engine::KEY_BACK);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_LEAVE:
            if (fingerDown_) {
                fingerDown_ = false;
                // Window events carry no mouse position, so the touch is cancelled at the last
                // point seen.
                dispatcher()->touchCancelled(kFinger, lastPoint_);
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // minimized_ pairs the two notices: the game hears of the foreground only after it has
            // heard of the background, and the SHOWN event of a newly opened window does nothing.
            // Before there is an application neither notice is sent and the flag stays as it is.
            if (!minimized_ && application()) {
                minimized_ = true;
                application()->applicationDidEnterBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimized_ && application()) {
                minimized_ = false;
                application()->applicationWillEnterForeground();
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The compositor shows only frames that changed: show this one again.
            if (renderer_) renderer_->invalidate();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            return false;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return true;
}

// On failure it fills `why` and leaves what it has opened so far in the members, for closeWindow()
// to release.
bool DesktopHost::openWindow(std::string* why) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *why = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    // Set as soon as the subsystem runs, so that closeWindow() balances the start even when a
    // later step fails.
    videoStarted_ = true;
    const char* current = SDL_GetCurrentVideoDriver();
    // These drivers start without error but show nothing on a screen, so they count as having no
    // display.
    if (!current || std::strcmp(current, "dummy") == 0 || std::strcmp(current, "offscreen") == 0) {
        *why = std::string("no display (video driver ") + (current ? current : driver ? driver : "none") + ")";
        return false;
    }
    const int designW = options().width, designH = options().height;
    SDL_Rect usable{0, 0, 0, 0};
    // Failed bounds are set back to zero, which fitWindow() takes as unknown and answers with the
    // full design size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    int w = designW, h = designH;
    fitWindow(designW, designH, usable.w, usable.h, &w, &h);
    window_ = SDL_CreateWindow("Varnelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        *why = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        *why = std::string("cannot make a renderer (") + SDL_GetError() + ")";
        return false;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the game loads
    // any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The game draws at the design size; SDL scales and letterboxes it into the window
    // and maps mouse coordinates back.
    SDL_RenderSetLogicalSize(sdl_, designW, designH);
    SDL_RendererInfo info{};
    // Asks the renderer itself, because the first SDL_CreateRenderer call may have failed and the
    // fallback been used.
    const bool software = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software) {
        // Without a graphics card the compositor draws the frame at the design size,
        // and SDL only copies it, scaled, to the window.
        renderer_ = std::make_unique<engine::Renderer>(nullptr, designW, designH);
        renderer_->useCompositorFor(sdl_, designW, designH);
    } else {
        renderer_ = std::make_unique<engine::Renderer>(sdl_, designW, designH);
    }
    return true;
}

// May be called at any stage of opening and more than once: each part is released only if present
// and then marked as gone. The order is the reverse of opening.
void DesktopHost::closeWindow() {
    renderer_.reset();  // detaches textures before their SDL renderer goes
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    sdl_ = nullptr;
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

// The copied options keep the caller's --seconds and --shots and fill in only what is missing; a
// script file is dropped. The exit code is that of the headless run.
int DesktopHost::playHeadlessInstead(const std::string& reason) {
    closeWindow();
    HostOptions o = options();
    o.headless = true;
    o.scriptFile.clear();
    if (!o.seconds) o.seconds = kFallbackSeconds;
    if (o.shotsDir.empty()) o.shotsDir = makeTemporaryFolder("varnelle-shots");
    if (o.shotsDir.empty()) {
        std::cerr << "varnelle: " << reason << ", and no folder for screenshots" << std::endl;
        return kExitFailed;
    }
    std::cout << "varnelle: " << reason << "; playing " << *o.seconds << " s headless, screenshots in "
              << o.shotsDir << std::endl;
    const int code = HeadlessHost(o).run();
    if (code == kExitOk) std::cout << "varnelle: screenshots written to " << o.shotsDir << std::endl;
    return code;
}

int DesktopHost::run() {
    std::string why;
    std::error_code ec;
    // Checked before the window opens, so a wrong folder is reported as a usage error even where
    // there is no display.
    if (!options().resourcesDir.empty() && !std::filesystem::is_directory(options().resourcesDir, ec)) {
        std::cerr << "varnelle: --resources: no such folder: " << options().resourcesDir << std::endl;
        return kExitUsage;
    }
    if (!openWindow(&why)) return playHeadlessInstead(why);

    if (!prepare(false, std::make_shared<engine::SdlAudio>(), &why)) {
        std::cerr << "varnelle: " << why << std::endl;
        return kExitUsage;
    }
    engine::Director* director = engine::Director::getInstance();
    // Seeded from the clock, so the random numbers differ from run to run.
    director->seedRandom(uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    director->setRenderer(renderer_.get());
    if (!launch(&why)) {
        std::cerr << "varnelle: " << why << std::endl;
        return kExitFailed;
    }

    const double ticks = double(SDL_GetPerformanceFrequency());
    // Taken after launch, so the loading time does not count towards the first frame.
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running && !director->isEndRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event event;
        // The queue is emptied even after a quit event; the loop then ends without drawing another
        // frame.
        while (SDL_PollEvent(&event))
            if (!handleEvent(event)) running = false;
        if (!running) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        // The time since the previous frame, at most 0.25 s: after a pause of 3 s the game moves
        // on by 0.25 s instead of jumping.
        const double dt = std::min(double(now - last) / ticks, kMaxFrameSeconds);
        last = now;
        frame(float(dt));
        // The limit is compared with the director's total time, not with the wall clock, so time
        // cut off by the frame cap does not count towards it.
        if (options().seconds && director->getTotalTime() >= *options().seconds) break;

        const double interval = std::max(0.001, double(director->getAnimationInterval()));
        const double spent = double(SDL_GetPerformanceCounter() - start) / ticks;
        // Event handling and drawing count as spent. With an interval of 16.7 ms and 5 ms spent it
        // sleeps 11 ms, as the fraction is cut off; a frame that overran does not sleep.
        if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
    }
    return kExitOk;
}

}  // namespace app
