#include "engine/AsyncImageDecoder.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/BackgroundThreads.h"
#include "engine/Director.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Pictures made off the main thread are not autoreleased (the pool belongs to the
// main thread); the holder's reference goes when the hand-off ends, also when the
// director drops it unrun.
struct ImageRelease {
    void operator()(Image* image) const {
        if (image) image->release();
    }
};
using Owned = std::unique_ptr<Image, ImageRelease>;

struct Job {
    std::string bytes;
    int64_t maxPixels;
    AsyncImageDecoder::Done done;
};

Owned decodeBytes(const std::string& bytes, int64_t maxPixels) {
    Owned image(new Image());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int w = 0, h = 0;
    // Too many pixels: refused from the header, before any decoder runs.
    if (Image::readHeaderSize(data, bytes.size(), &w, &h) && int64_t(w) * h > maxPixels) return image;
    image->initWithImageData(data, bytes.size());
    return image;
}

class Worker {
public:
    static Worker& instance() {
        static Worker* worker = new Worker();
        return *worker;
    }

    void push(Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++undecoded_;
            ++undelivered_;
        }
        auto queued = std::make_shared<Job>(std::move(job));
        thread_.push([this, queued] { decodeAndHandOver(std::move(*queued)); });
    }
    size_t pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return undelivered_;
    }
    bool waitDecoded(double seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return undecoded_ == 0; });
    }
    void delivered() {
        std::lock_guard<std::mutex> lock(mutex_);
        --undelivered_;
    }

    void noteMainThread(Clock::time_point start) {
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        std::lock_guard<std::mutex> lock(mutex_);
        if (took > longest_) longest_ = took;
    }
    double longest() {
        std::lock_guard<std::mutex> lock(mutex_);
        return longest_;
    }
    void resetStats() {
        std::lock_guard<std::mutex> lock(mutex_);
        longest_ = 0;
    }

private:
    // Counts the hand-off as done when it has run, or when the director dropped it.
    struct Ticket {
        Worker* worker;
        ~Ticket() { worker->delivered(); }
    };

    void decodeAndHandOver(Job job) {
        auto picture = std::make_shared<Owned>(decodeBytes(job.bytes, job.maxPixels));
        auto done = std::make_shared<AsyncImageDecoder::Done>(std::move(job.done));
        std::shared_ptr<Ticket> ticket(new Ticket{this});
        Director::getInstance()->post([this, picture = std::move(picture), done = std::move(done),
                                       ticket = std::move(ticket)] {
            const Clock::time_point start = Clock::now();
            RefPtr<Image> image(picture->get());
            picture->reset();
            if (*done) (*done)(std::move(image));
            noteMainThread(start);
        });
        std::lock_guard<std::mutex> lock(mutex_);
        --undecoded_;
        if (undecoded_ == 0) idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    size_t undecoded_ = 0;    // handed to the thread, not decoded yet
    size_t undelivered_ = 0;  // handed to the thread, hand-off not run (or dropped) yet
    double longest_ = 0;
    BackgroundThreads thread_{1};
};

}  // namespace

void AsyncImageDecoder::decode(std::string bytes, int64_t maxPixels, Done done) {
    const Clock::time_point start = Clock::now();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int w = 0, h = 0;
    // Unreadable headers and small pictures cost next to nothing: done at once.
    const bool header = Image::readHeaderSize(data, bytes.size(), &w, &h);
    if (!header || int64_t(w) * h > maxPixels || (int64_t(w) * h <= kInlinePixels && bytes.size() <= kInlineBytes)) {
        Owned image = decodeBytes(bytes, maxPixels);
        RefPtr<Image> picture(image.get());
        image.reset();
        if (done) done(std::move(picture));
        Worker::instance().noteMainThread(start);
        return;
    }
    Worker::instance().push({std::move(bytes), maxPixels, std::move(done)});
    Worker::instance().noteMainThread(start);
}

size_t AsyncImageDecoder::pending() { return Worker::instance().pending(); }

bool AsyncImageDecoder::waitDecoded(double seconds) { return Worker::instance().waitDecoded(seconds); }

double AsyncImageDecoder::longestMainThreadSeconds() { return Worker::instance().longest(); }

void AsyncImageDecoder::resetStats() { Worker::instance().resetStats(); }

}  // namespace engine
