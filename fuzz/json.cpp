// libFuzzer entry of the json target (see FuzzTargets.h; run by scripts/fuzz).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztargets::jsonHelpers(data, size);
    return 0;
}
