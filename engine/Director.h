#pragma once
// The frame loop and the engine's services. The game has one running scene for the
// whole run. Time is virtual: the host calls mainLoop(dt) once a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Node;
class Renderer;
class Scene;

class Director {
public:
    static Director* getInstance();

    // --- scene -----------------------------------------------------------
    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return scene_.get(); }

    // --- window ----------------------------------------------------------
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    void setWinSize(Size size) { winSize_ = size; }
    Rect getSafeAreaRect() const { return safeArea_.size.width > 0 ? safeArea_ : Rect({0, 0}, winSize_); }
    void setSafeAreaRect(const Rect& r) { safeArea_ = r; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- frame loop ------------------------------------------------------
    // One frame: drain the posted queue, run per-frame hooks, tick schedules and
    // actions, draw, drain the autorelease pool. While stopped only the posted
    // queue, the hooks and the pool run.
    void mainLoop(float dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // The loop stops after the current frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    unsigned long getFrameCount() const { return frames_; }
    // Seconds of game time since start.
    double getTotalTime() const { return totalTime_; }
    float getDeltaTime() const { return lastDelta_; }
    // Frees unreferenced cached data.
    void purgeCachedData();

    // --- services ---------------------------------------------------------
    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }
    Renderer* getRenderer() const { return renderer_; }
    void setRenderer(Renderer* r) { renderer_ = r; }
    // Draws the running scene as the frame loop does, without ticking (screenshots
    // of the current state between frames).
    void drawScene() { render(); }
    // With drawing off, frames tick without drawing: a headless host that only
    // needs pixels now and then calls drawScene() itself. On by default.
    void setFrameDrawing(bool on) { frameDrawing_ = on; }
    bool isFrameDrawing() const { return frameDrawing_; }

    // Runs fn on the main thread at the start of the next frame. Safe from any thread.
    void post(std::function<void()> fn);
    // Called once a frame before the tick (HTTP polling, platform queues).
    using HookId = int;
    HookId addFrameHook(std::function<void()> fn);
    void removeFrameHook(HookId id);
    // Called when cached data is purged.
    void addPurgeHook(std::function<void()> fn);

    // Time of day in seconds since the epoch; tests set it.
    int64_t now() const;
    void setClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }
    // Uniform in [0, 1) and in [lo, hi]; tests seed it.
    float random01();
    int randomInt(int lo, int hi);
    void seedRandom(uint32_t seed) { rng_.seed(seed); }

    // Drops the scene, listeners, schedules, actions and queues (end of run, test teardown).
    void reset();

private:
    Director() = default;
    void render();

    RefPtr<Scene> scene_;
    Size winSize_{768, 1024};
    Rect safeArea_;
    float animationInterval_ = 1.0f / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool frameDrawing_ = true;
    bool endRequested_ = false;
    unsigned long frames_ = 0;
    double totalTime_ = 0;
    float lastDelta_ = 0;

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    Renderer* renderer_ = nullptr;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::pair<HookId, std::function<void()>>> hooks_;
    HookId nextHook_ = 1;
    std::vector<std::function<void()>> purgeHooks_;
    std::function<int64_t()> clock_;
    std::mt19937 rng_{12345};
};

}  // namespace engine
