#include "engine/PictureAhead.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/BackgroundThreads.h"
#include "engine/MemoryPolicy.h"

namespace engine {

namespace {

// The whole file, read at once into a buffer of its size; false when it cannot be
// opened or read.
bool readWhole(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    struct stat st {};
    bool ok = ::fstat(fileno(f), &st) == 0 && st.st_size >= 0;
    if (ok) {
        out.resize(size_t(st.st_size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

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
        if (cancelled_) {
            finished_ = true;
            done_.notify_all();
            return;
        }
    }
    Image* image = nullptr;
    std::string bytes;
    if (readWhole(path_, bytes) && !bytes.empty()) {
        image = new (std::nothrow) Image();
        if (image && !image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
            image->release();
            image = nullptr;
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    image_ = image;
    thread_ = std::this_thread::get_id();
    finished_ = true;
    done_.notify_all();
}

RefPtr<Image> PictureAhead::Job::take(std::thread::id* decodedOn) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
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
    threads().push([job] { job->run(); });
    return job;
}

}  // namespace engine
