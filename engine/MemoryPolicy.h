#pragma once
// How the process's allocator treats large blocks (decoded pictures, render
// targets, the window's pixels).
//
// glibc maps a large block on its own, but after the first such block is freed
// it raises that threshold to the block's size, so later pictures come from its
// heap; freeing them there leaves holes it can seldom give back, and over a
// visit the resident set grew by up to a third of what was in use. With a fixed
// threshold every block above it is mapped and unmapped with its picture.

#include <cstddef>

namespace engine {

class MemoryPolicy {
public:
    // Blocks of at least this many bytes are mapped on their own.
    static constexpr size_t kLargeBlockBytes = 128 * 1024;
    // Fixes the threshold (once per process; later calls do nothing). False where
    // the allocator has no such setting.
    static bool returnLargeBlocks();
};

}  // namespace engine
