#pragma once
// The two windows the playthroughs run at: the tablet the layouts are made for and
// a tall phone, named "Tablet" and "Phone" in the test names.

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

inline std::string windowName(const ::testing::TestParamInfo<WindowCase>& info) {
    return info.param.width == 768 ? "Tablet" : "Phone";
}

}  // namespace testsupport
