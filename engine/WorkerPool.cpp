/*
 * Shares numbered parts between worker threads and the caller. run publishes a job under the mutex
 * and raises the round number; woken workers and the caller then draw part numbers from one
 * counter, unlocking only while a part runs.
 */
#include "engine/WorkerPool.h"

#include <algorithm>

namespace engine {

namespace {
// Enough to draw a frame well below the memory's speed limit; the machine has
// other work too.
constexpr unsigned kMostWorkers = 3;
}  // namespace

WorkerPool& WorkerPool::instance() {
    // The caller counts as one thread: 2 cores give 1 worker, 8 give 3, and an unknown count of 0
    // gives none.
    static WorkerPool* pool = new WorkerPool(int(std::min(kMostWorkers, std::max(1u, std::thread::hardware_concurrency()) - 1)));
    return *pool;
}

WorkerPool::WorkerPool(int workers) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

bool WorkerPool::takeOne(std::unique_lock<std::mutex>& lock) {
    if (!job_ || next_ >= parts_) return false;
    const int part = next_++;
    const std::function<void(int)>* job = job_;
    ++running_;
    lock.unlock();
    (*job)(part);
    lock.lock();
    --running_;
    if (next_ >= parts_ && running_ == 0) finished_.notify_all();
    return true;
}

void WorkerPool::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    uint64_t seen = round_;
    for (;;) {
        wake_.wait(lock, [&] { return round_ != seen; });
        seen = round_;
        while (takeOne(lock)) {
        }
    }
}

void WorkerPool::run(int parts, const std::function<void(int)>& job) {
    if (parts <= 0) return;
    if (threads_.empty() || parts == 1) {
        for (int i = 0; i < parts; ++i) job(i);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    next_ = 0;
    parts_ = parts;
    ++round_;
    wake_.notify_all();
    while (takeOne(lock)) {
    }
    // Parts may still run on workers, and job_ points at the caller's function, so run must not
    // return earlier.
    finished_.wait(lock, [&] { return next_ >= parts_ && running_ == 0; });
    job_ = nullptr;
}

}  // namespace engine
