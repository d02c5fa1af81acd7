/*
 * Runs the frames and swaps the running scene. Other threads enter only through the posted queue,
 * which a mutex guards; the scene, hooks and services are used without a lock, so they belong to
 * the thread that calls mainLoop(). Game time moves only while animating. reset() returns the
 * scene, queue, clock and random sequence to a known start but keeps the hooks.
 */
#include "engine/Director.h"

#include <chrono>

#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();
    return director;
}

void Director::runWithScene(Scene* scene) {
    if (scene_) {
        // Holds a reference so the old scene outlives its own callbacks; it leaves before the new
        // one enters.
        RefPtr<Scene> old = scene_;
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    scene_.reset(scene);
    if (scene_) scene_->onEnter();
}

void Director::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

Director::HookId Director::addFrameHook(std::function<void()> fn) {
    hooks_.emplace_back(nextHook_, std::move(fn));
    return nextHook_++;
}

void Director::removeFrameHook(HookId id) {
    // Only empties the slot: erasing here would shift the entries under mainLoop()'s index when a
    // hook removes one.
    for (auto& [hid, fn] : hooks_)
        if (hid == id) fn = nullptr;
}

void Director::addPurgeHook(std::function<void()> fn) { purgeHooks_.push_back(std::move(fn)); }

void Director::purgeCachedData() {
    for (auto& fn : purgeHooks_) fn();
}

void Director::mainLoop(float dt) {
    ++frames_;
    lastDelta_ = dt;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // Swapped out so that the functions run unlocked: one that posts again does not deadlock,
        // and its work waits for the next frame.
        batch.swap(posted_);
    }
    for (auto& fn : batch) fn();
    // The size is read again each round, so a hook added by a hook still runs this frame.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        auto fn = hooks_[i].second;  // copy: a hook may add or remove hooks
        if (fn) fn();
    }
    std::erase_if(hooks_, [](const auto& h) { return !h.second; });
    if (animating_) {
        totalTime_ += dt;
        scheduler_.update(dt);
        actionManager_.update(dt);
        if (frameDrawing_) render();
    }
    AutoreleasePool::instance().drain();
    TextureCache::getInstance()->endFrame();
}

void Director::render() {
    if (!renderer_) return;
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    if (scene_) scene_->visit(*renderer_, AffineTransform::identity(), 1.0f);
    renderer_->endFrame();
}

int64_t Director::now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

float Director::random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }

int Director::randomInt(int lo, int hi) {
    // The distribution needs lo <= hi: (5, 2) draws from 2..5.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

void Director::reset() {
    if (scene_) {
        RefPtr<Scene> old = scene_;
        // Emptied first, so getRunningScene() is already null while the old scene exits.
        scene_.reset();
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    eventDispatcher_.removeAllEventListeners();
    // Nodes off the scene may still hold actions and schedules; they must not
    // outlive the run (or leak into the next test).
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted_.clear();
    }
    AutoreleasePool::instance().drain();
    animating_ = true;
    endRequested_ = false;
    frames_ = 0;
    totalTime_ = 0;
    clock_ = nullptr;
    rng_.seed(12345);
}

}  // namespace engine
