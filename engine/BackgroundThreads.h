#pragma once
// A few threads that run queued jobs in the order they were queued, for work
// that must not hold up a frame (decoding pictures). The threads start with the
// first job and are never stopped; a job that is queued always runs.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundThreads {
public:
    explicit BackgroundThreads(int threads) : wanted_(threads < 1 ? 1 : threads) {}
    BackgroundThreads(const BackgroundThreads&) = delete;
    BackgroundThreads& operator=(const BackgroundThreads&) = delete;

    // Any thread may queue; `job` runs on one of the threads.
    void push(std::function<void()> job);

private:
    void work();

    const int wanted_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
};

}  // namespace engine
