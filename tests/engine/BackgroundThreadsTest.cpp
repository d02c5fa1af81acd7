// Queued jobs all run, once each, off the caller's thread; with one thread in the
// order they were queued.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/BackgroundThreads.h"

namespace {

// Filled by the pool's threads and read by the test's thread. The lock guards both vectors, which
// grow together, so entry i of each belongs to the same run of a job.
struct Record {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<int> order;
    std::vector<std::thread::id> threads;

    void add(int i) {
        std::lock_guard<std::mutex> hold(lock);
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
    }
    bool waitFor(size_t n) {
        std::unique_lock<std::mutex> hold(lock);
        // The count is checked under the lock before sleeping, so jobs already finished are not
        // missed. After 30 seconds it gives up and returns false.
        return changed.wait_for(hold, std::chrono::seconds(30), [&] { return order.size() >= n; });
    }
};

TEST(BackgroundThreads, EveryJobRunsOnceOffTheCallersThreadAndOneThreadKeepsTheirOrder) {
    for (int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        // Never stopped, as in the game: both stay reachable for the rest of the run.
        static std::vector<void*> kept;
        auto* pool = new engine::BackgroundThreads(threads);
        auto* record = new Record();
        kept.push_back(pool);
        kept.push_back(record);
        constexpr int kJobs = 200;
        for (int i = 0; i < kJobs; ++i) pool->push([record, i] { record->add(i); });
        ASSERT_TRUE(record->waitFor(kJobs));
        // The wait ends at the 200th entry, so this pause gives a job run twice time to add one
        // more.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> hold(record->lock);
        ASSERT_EQ(record->order.size(), size_t(kJobs)) << "a job ran twice";
        std::vector<int> seen = record->order;
        if (threads == 1) {
            for (int i = 0; i < kJobs; ++i) EXPECT_EQ(seen[size_t(i)], i);
        } else {
            // Two threads may finish out of order. Once sorted, a repeated or lost job still
            // shows: with 5 twice and 6 missing, index 6 holds 5.
            std::sort(seen.begin(), seen.end());
            for (int i = 0; i < kJobs; ++i) EXPECT_EQ(seen[size_t(i)], i);
        }
        for (std::thread::id id : record->threads) EXPECT_NE(id, std::this_thread::get_id());
    }
}

}  // namespace
