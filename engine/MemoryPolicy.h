#pragma once
// How the process's allocator treats large blocks (decoded pictures, render
// targets, the window's pixels).
//
// glibc maps a large block on its own, but after the first such block is freed
// it raises that threshold to the block's size, so later pictures come from its
// heap; freeing them there leaves holes it can seldom give back, and over a
// visit the resident set grew by up to a third of what was in use. With a fixed
// threshold every block above it (the window, render targets, full-screen
// pictures) is mapped and unmapped with its picture. Smaller pictures stay in the
// heap, whose pages are used again without being faulted in anew: a threshold of
// 128 KiB held a visit's peak about 2 MB lower but took a sixth more CPU, in
// page faults.

#include <cstddef>

namespace engine {

class MemoryPolicy {
public:
    // Blocks of at least this many bytes are mapped on their own.
    static constexpr size_t kLargeBlockBytes = 2 * 1024 * 1024;
    // Fixes the threshold (once per process; later calls do nothing). False where
    // the allocator has no such setting.
    static bool returnLargeBlocks();
    // One heap for every thread: pictures decoded on a worker are freed on the
    // main thread, and heaps of the workers' own would each grow fresh pages for
    // them (a third more page faults over a visit). False where there is no such
    // setting.
    static bool shareOneHeap();
};

}  // namespace engine
