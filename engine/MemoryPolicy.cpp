#include "engine/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool MemoryPolicy::returnLargeBlocks() {
#if defined(__GLIBC__)
    static const bool done = [] {
        // Setting the mmap threshold also turns off its dynamic raising; the trim
        // threshold gives the top of the heap back once this much lies free there.
        return mallopt(M_MMAP_THRESHOLD, int(kLargeBlockBytes)) == 1 &&
               mallopt(M_TRIM_THRESHOLD, int(2 * kLargeBlockBytes)) == 1;
    }();
    return done;
#else
    return false;
#endif
}

bool MemoryPolicy::shareOneHeap() {
#if defined(__GLIBC__)
    return mallopt(M_ARENA_MAX, 1) == 1;
#else
    return false;
#endif
}

}  // namespace engine
