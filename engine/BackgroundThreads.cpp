/*
 * Keeps one locked queue from which each thread takes the oldest job, and releases the lock while
 * the job runs, so that a job may itself push.
 */
#include "engine/BackgroundThreads.h"

namespace engine {

void BackgroundThreads::push(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (threads_.empty())
        for (int i = 0; i < wanted_; ++i) threads_.emplace_back([this] { work(); });
    jobs_.push_back(std::move(job));
    wake_.notify_one();
}

void BackgroundThreads::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The predicate is checked before sleeping, so a job queued earlier is not missed.
        wake_.wait(lock, [this] { return !jobs_.empty(); });
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // what it held goes before the next wait
        lock.lock();
    }
}

}  // namespace engine
