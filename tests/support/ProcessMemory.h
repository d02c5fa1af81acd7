#pragma once
// This process's memory as the kernel counts it (Linux): the resident set now
// and its peak since the process started, in KiB; 0 when it cannot be read.

#include <fstream>
#include <string>

namespace testsupport {

inline long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
    return 0;
}
inline long residentKb() { return statusKb("VmRSS"); }
inline long peakResidentKb() { return statusKb("VmHWM"); }

}  // namespace testsupport
