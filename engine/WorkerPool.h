#pragma once
// A few threads that draw disjoint parts of one frame at the same time. run()
// hands out the parts and returns when all are done; the caller draws too.
// One pool for the whole run, started on first use and never stopped (its
// threads wait, blocked, for the next frame).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    static WorkerPool& instance();
    // Threads that can work at once, the caller's included.
    int size() const { return int(threads_.size()) + 1; }
    // Calls job(0) .. job(parts - 1), each once, spread over the threads.
    void run(int parts, const std::function<void(int)>& job);

private:
    explicit WorkerPool(int workers);
    void work();
    bool takeOne(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(int)>* job_ = nullptr;
    int next_ = 0, parts_ = 0, running_ = 0;
    uint64_t round_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace engine
