// libFuzzer entry of the settings target (see FuzzTargets.h; run by scripts/fuzz).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztargets::settingsFile(data, size);
    return 0;
}
