// Large blocks go back to the system when they are freed, however many came and
// went before: a picture freed in the middle of the heap no longer leaves a hole
// that keeps the resident set up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/MemoryPolicy.h"
#include "support/ProcessMemory.h"
#include "support/Sanitizers.h"

namespace {

// Every page written, and the block seen by the compiler as used (else a malloc
// and free in a row may be left out altogether).
void* touched(size_t bytes) {
    void* block = std::malloc(bytes);
    if (block) std::memset(block, 0x5a, bytes);
    asm volatile("" : : "r"(block) : "memory");
    return block;
}

TEST(MemoryPolicy, APictureFreedAfterOthersLeavesTheResidentSet) {
    if (testsupport::kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator keeps its own pools";
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the setting is glibc's";
#else
    ASSERT_TRUE(engine::MemoryPolicy::returnLargeBlocks());
    constexpr size_t kPicture = 8u << 20;
    // A picture freed first: glibc would raise its threshold past this size here,
    // and the next picture would come from (and stay in) its heap.
    std::free(touched(kPicture));
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* picture = touched(kPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(mallinfo2().hblkhd - mappedBefore, kPicture) << "the picture came from the heap";
    const long before = testsupport::residentKb();
    std::free(picture);
    EXPECT_GE(before - testsupport::residentKb(), long(kPicture / 1024) * 9 / 10) << "the freed picture stayed resident";
#endif
}

}  // namespace
