/*
 * Plays the game without a window: boot sets up recording audio, a software canvas and the
 * application, after which the host runs frames only through stepFrames and advance. Input goes
 * straight to the event dispatcher between frames, and a picture is drawn when one is asked for.
 * run joins these for the command line: an optional script, then playing time, with screenshots if
 * a folder is given. boot comes first, because it sets the renderer and launches the game the
 * other calls work on.
 */
#include "app/HeadlessHost.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>

#include "app/NodePath.h"
#include "app/ScriptRunner.h"
#include "app/TreeDump.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "platform/PlatformBridge.h"

namespace app {

namespace {


engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

HeadlessHost::HeadlessHost(HostOptions options) : Host(std::move(options)) {}

HeadlessHost::~HeadlessHost() {
    // The listener holds `this`, so it is taken back before the host goes.
    platform::PlatformBridge::setEndListener(nullptr);
    // The scene goes while the canvas it draws on still exists.
    shutdown();
    canvas_.reset();
}

bool HeadlessHost::boot(std::string* error, int* exitCode) {
    auto fail = [&](int code, const std::string& why) {
        if (error) *error = why;
        if (exitCode) *exitCode = code;
        return false;
    };
    // A second call succeeds at once and keeps the running game.
    if (booted_) return true;
    // Nothing here may open a window or an audio device, whatever the environment says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);

    audio_ = std::make_shared<engine::RecordingAudio>();
    std::string why;
    if (!prepare(true, audio_, &why)) return fail(kExitUsage, why);
    canvas_ = std::make_unique<engine::SoftwareCanvas>(options().width, options().height);
    if (!canvas_->ok()) return fail(kExitFailed, std::string("cannot make the software canvas: ") + SDL_GetError());
    engine::Director::getInstance()->setRenderer(&canvas_->renderer());
    engine::Director::getInstance()->setFrameDrawing(drawEveryFrame_);
    platformEnded_ = false;
    // Set before launch, so that a game that ends itself while starting is noticed.
    platform::PlatformBridge::setEndListener([this] { platformEnded_ = true; });
    if (!launch(&why)) return fail(kExitFailed, why);
    booted_ = true;
    return true;
}

void HeadlessHost::setDrawEveryFrame(bool on) {
    drawEveryFrame_ = on;
    if (booted_) engine::Director::getInstance()->setFrameDrawing(on);
}

bool HeadlessHost::hasEnded() const { return platformEnded_ || engine::Director::getInstance()->isEndRequested(); }

void HeadlessHost::stepFrames(long frames) {
    for (long i = 0; i < frames && !hasEnded(); ++i) {
        frame(kFrame);
        ++frames_;
    }
    // Frames stepped by count move the requested time along, so that a later advance adds to them:
    // after 90 frames it stands at 1.5 s, and advance(0.5) runs on to frame 120. The max keeps any
    // time already asked for beyond that.
    requested_ = std::max(requested_, double(frames_) / 60);
}

void HeadlessHost::advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    requested_ += seconds;
    // The target comes from the total time asked for, so rounding does not pile up: ten calls of
    // 0.04 s make 24 frames, though each alone would round to 2.
    const long target = std::lround(requested_ * 60);
    while (frames_ < target && !hasEnded()) {
        frame(kFrame);
        ++frames_;
    }
}

void HeadlessHost::touchDown(engine::Vec2 p, int finger) { dispatcher()->touchBegan(finger, p); }
void HeadlessHost::touchMove(engine::Vec2 p, int finger) { dispatcher()->touchMoved(finger, p); }
void HeadlessHost::touchUp(engine::Vec2 p, int finger) { dispatcher()->touchEnded(finger, p); }
void HeadlessHost::touchCancel(engine::Vec2 p, int finger) { dispatcher()->touchCancelled(finger, p); }
bool HeadlessHost::isTouchDown(int finger) const { return dispatcher()->isTouchActive(finger); }

void HeadlessHost::tap(engine::Vec2 p) {
    // No frame runs between the two, so press and release reach the game at the same game time.
    touchDown(p);
    touchUp(p);
}

void HeadlessHost::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    // At least one step, so that a drag of 0 s still moves to the end point before the release.
    // 0.5 s gives 30 steps, each a frame followed by a move to the next thirtieth of the way.
    const long steps = std::max(1L, std::lround(seconds * 60));
    touchDown(from);
    for (long i = 1; i <= steps; ++i) {
        stepFrames(1);
        const float t = float(i) / float(steps);
        touchMove(from + (to - from) * t);
    }
    touchUp(to);
}

void HeadlessHost::keyBack() {
    dispatcher()->keyPressed(engine::KEY_BACK);
    dispatcher()->keyReleased(engine::KEY_BACK);
}

engine::Vec2 HeadlessHost::centreOf(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

engine::Scene* HeadlessHost::scene() const { return engine::Director::getInstance()->getRunningScene(); }

engine::Node* HeadlessHost::find(const std::string& text, std::string* why) const {
    auto path = NodePath::parse(text, why);
    if (!path) return nullptr;
    return path->find(scene(), why);
}

engine::RefPtr<engine::Image> HeadlessHost::capture() {
    if (!canvas_) return nullptr;
    // Drawn anew here, so the picture shows the present state even with frame drawing switched
    // off.
    engine::Director::getInstance()->drawScene();
    auto* image = new (std::nothrow) engine::Image();
    if (!image) return nullptr;
    engine::RefPtr<engine::Image> held(image);
    // `held` took a reference of its own, so the one from new is given back and `held` stays the
    // only owner.
    image->release();
    canvas_->readPixelsInto(*image);
    return held;
}

engine::Color4B HeadlessHost::pixel(int x, int y) {
    if (!canvas_) return engine::Color4B(0, 0, 0, 0);
    engine::Director::getInstance()->drawScene();
    // y is turned over between the caller's count and the canvas rows: with a height of 1024, y 0
    // reads row 1023.
    return canvas_->pixelAt(x, canvas_->getHeight() - 1 - y);
}

bool HeadlessHost::saveShot(const std::string& path) {
    engine::RefPtr<engine::Image> image = capture();
    return image && !image->empty() && image->saveToFile(path);
}

int HeadlessHost::run() {
    std::string why;
    int code = kExitFailed;
    if (!boot(&why, &code)) {
        std::cerr << "varnelle: " << why << std::endl;
        return code;
    }
    const HostOptions& o = options();
    const bool script = !o.scriptFile.empty();
    if (script) {
        ScriptRunner runner(*this, o.shotsDir);
        code = o.scriptFile == "-" ? runner.runInteractive(std::cin, std::cout)
                                   : runner.runFile(o.scriptFile, std::cout, std::cerr);
        // A script that fails ends the run with its own code, before any further playing time.
        if (code != kExitOk) return code;
    }
    // A given time wins. Without one, a script is followed by no extra time and a plain run lasts
    // kDefaultSeconds.
    const double seconds = o.seconds ? *o.seconds : (script ? 0 : kDefaultSeconds);
    const bool shots = !script && !o.shotsDir.empty();
    auto shot = [&](const std::string& name) {
        const std::string path = o.shotsDir + "/" + name + ".png";
        if (!saveShot(path)) {
            std::cerr << "varnelle: cannot write " << path << std::endl;
            return false;
        }
        return true;
    };
    if (shots) {
        std::error_code ec;
        std::filesystem::create_directories(o.shotsDir, ec);
        if (!shot("start")) return kExitFailed;
    }
    // Whole seconds are played one by one for a shot after each, the remainder afterwards: 2.5 s
    // gives "second-1" and "second-2", then half a second, then "end". If the game ends early the
    // loop stops, but "end" and the tree are still written.
    const int whole = int(seconds);
    for (int second = 1; second <= whole && !hasEnded(); ++second) {
        advance(1);
        if (shots && !shot("second-" + std::to_string(second))) return kExitFailed;
    }
    advance(seconds - whole);
    if (shots) {
        if (!shot("end")) return kExitFailed;
        const std::string tree = o.shotsDir + "/end.json";
        if (!TreeDump::writeFile(scene(), tree)) {
            std::cerr << "varnelle: cannot write " << tree << std::endl;
            return kExitFailed;
        }
    }
    return kExitOk;
}

}  // namespace app
