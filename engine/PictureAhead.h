#pragma once
// Reads and decodes picture files on two threads of its own, so that a screen
// built later finds its pictures decoded. The cache asks for a file ahead and,
// when the picture is wanted, waits for that job (never for timing), so that what
// is shown does not depend on how fast the threads were. Two threads for the whole
// run, started on first use and never stopped.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

class PictureAhead {
public:
    static constexpr int kThreads = 2;

    class Job {
    public:
        explicit Job(std::string path) : path_(std::move(path)) {}
        ~Job();
        // Waits for the decode; the picture (null when the file could not be read or
        // decoded) and the thread that decoded it. Main thread, once.
        RefPtr<Image> take(std::thread::id* decodedOn = nullptr);
        // Not wanted after all: a job not started yet is skipped.
        void cancel();
        // The threads' side: reads and decodes the file (or skips a cancelled job).
        void run();

    private:

        const std::string path_;
        std::mutex mutex_;
        std::condition_variable done_;
        bool finished_ = false, cancelled_ = false;
        Image* image_ = nullptr;  // not autoreleased: the pool is the main thread's
        std::thread::id thread_;
    };

    // Starts reading and decoding the file at an exact path.
    static std::shared_ptr<Job> start(const std::string& path);
};

}  // namespace engine
