// The two windows the screens are played and pictured at: a tablet's, at the
// layouts' design size, and a tall phone's.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

struct WindowCase {
    const char* name;
    int width, height;
};

inline void PrintTo(const WindowCase& w, std::ostream* out) { *out << w.name; }

// The window's part of a test's name.
inline std::string windowLabel(const WindowCase& w) { return w.width == 768 ? "Tablet" : "Phone"; }

inline std::string windowName(const ::testing::TestParamInfo<WindowCase>& info) { return windowLabel(info.param); }

inline const WindowCase kWindows[] = {{"768x1024", 768, 1024}, {"1080x1920", 1080, 1920}};

}  // namespace testsupport
