/*
 * Decodes pictures on background threads and hands each result to the caller that waits for it.
 * start queues a Job, run fills it in and signals done_, and take blocks until then. The job's
 * mutex guards all that both sides change.
 */
#include "engine/PictureAhead.h"

#include <optional>
#include <string>

#include "engine/BackgroundThreads.h"
#include "engine/FileUtils.h"
#include "engine/MemoryPolicy.h"

namespace engine {

namespace {

// The picture threads; one heap for all of them (see MemoryPolicy), asked for
// before the first starts.
BackgroundThreads& threads() {
    static BackgroundThreads* pool = [] {
        MemoryPolicy::shareOneHeap();
        return new BackgroundThreads(PictureAhead::kThreads);
    }();
    return *pool;
}

}  // namespace

PictureAhead::Job::~Job() {
    if (image_) image_->release();
}

void PictureAhead::Job::run() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A skipped job still counts as finished, otherwise take would wait forever; it returns
        // null instead.
        if (cancelled_) {
            finished_ = true;
            done_.notify_all();
            return;
        }
    }
    Image* image = nullptr;
    const std::optional<std::string> bytes = FileUtils::readFile(path_);
    if (bytes && !bytes->empty()) {
        image = new (std::nothrow) Image();
        if (image && !image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size())) {
            image->release();
            image = nullptr;
        }
    }
    // The lock is not held while reading and decoding, so cancel never waits for a decode.
    std::lock_guard<std::mutex> lock(mutex_);
    image_ = image;
    thread_ = std::this_thread::get_id();
    finished_ = true;
    done_.notify_all();
}

RefPtr<Image> PictureAhead::Job::take(std::thread::id* decodedOn) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
    // The RefPtr takes its own reference before the job gives up the one it held. Clearing image_
    // then keeps the destructor from releasing it twice.
    RefPtr<Image> image(image_);
    if (image_) image_->release();
    image_ = nullptr;
    if (decodedOn) *decodedOn = thread_;
    return image;
}

void PictureAhead::Job::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
}

std::shared_ptr<PictureAhead::Job> PictureAhead::start(const std::string& path) {
    auto job = std::make_shared<Job>(path);
    // The lambda shares ownership, so the job outlives a caller that drops it early.
    threads().push([job] { job->run(); });
    return job;
}

}  // namespace engine
