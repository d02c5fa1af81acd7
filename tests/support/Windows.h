#pragma once
// The two windows the screens are played and pictured at: the tablet the layouts are
// made for and a tall phone, named "Tablet" and "Phone" in the test names.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

struct WindowCase {
    const char* name;  // "768x1024"
    int width, height;
};
inline void PrintTo(const WindowCase& w, std::ostream* out) { *out << w.name; }

inline const WindowCase kWindows[] = {{"768x1024", 768, 1024}, {"1080x1920", 1080, 1920}};

// The window's part of a test's name.
inline std::string windowLabel(const WindowCase& w) { return w.width == 768 ? "Tablet" : "Phone"; }

inline std::string windowName(const ::testing::TestParamInfo<WindowCase>& info) { return windowLabel(info.param); }

}  // namespace testsupport
