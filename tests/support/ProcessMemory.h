#pragma once
// This process's memory as the kernel counts it (Linux): the resident set now
// and its peak since the process started, in KiB; 0 when it cannot be read.

#include <algorithm>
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

// The peak of the resident set from start() on, with stretches left out (a test's
// own copies of the window): the kernel's peak is noted before such a stretch and
// reset after it. Where it cannot be reset (before Linux 4.0) the stretches count.
class ResidentPeak {
public:
    void start() {
        resetKernelPeak();
        best_ = 0;
    }
    template <class F>
    auto leaveOut(F&& stretch) {
        note();
        struct Reset {
            ~Reset() { resetKernelPeak(); }
        } reset;
        return stretch();
    }
    long peakKb() {
        note();
        return best_;
    }

private:
    void note() { best_ = std::max(best_, peakResidentKb()); }
    static void resetKernelPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
    long best_ = 0;
};

}  // namespace testsupport
