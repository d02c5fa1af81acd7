#pragma once
// Decodes downloaded pictures off the main thread. A small picture (a few pixels
// and bytes, a millisecond's work) is decoded at once, in the call; a larger one on
// the decoder's own thread, and the finished picture is handed to `done` on the
// main thread at the start of a later frame (Director::post). Either way `done`
// runs exactly once, unless the director is reset first (end of run). One thread
// for the whole run, started on first use and never stopped.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

class AsyncImageDecoder {
public:
    // Never null; empty when the bytes do not decode (getError() says why) or the
    // picture has more than `maxPixels` pixels.
    using Done = std::function<void(RefPtr<Image>)>;

    // Main thread only.
    static void decode(std::string bytes, int64_t maxPixels, Done done);

    // At most this much is decoded in the call.
    static constexpr int64_t kInlinePixels = 256 * 256;
    static constexpr size_t kInlineBytes = 256 * 1024;

    // Decodes handed to the thread whose hand-off has not run yet.
    static size_t pending();
    // Waits until the thread has decoded every picture handed to it (their hand-offs
    // then run at the next frame); false when that takes longer than `seconds`.
    static bool waitDecoded(double seconds = 30);

    // The longest the main thread spent in one decode() call or one hand-off
    // (including `done`), since the last reset: what a server's picture can cost a frame.
    static double longestMainThreadSeconds();
    static void resetStats();
};

}  // namespace engine
