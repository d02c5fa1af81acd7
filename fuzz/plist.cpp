// libFuzzer entry of the plist target (see FuzzTargets.h; run by scripts/fuzz).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztargets::plistReader(data, size);
    return 0;
}
