#pragma once
// The windows the screens are played and pictured at: the tablet the layouts are
// made for and a tall phone, named "Tablet" and "Phone" in the test names, and the
// other shapes the controls are checked at.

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

// Every shape of window the controls must fit: those two, a 1200 x 1920 tablet, a
// 9:19.5 phone and a landscape window.
inline const WindowCase kEveryWindow[] = {{"768x1024", 768, 1024},
                                          {"1080x1920", 1080, 1920},
                                          {"1200x1920", 1200, 1920},
                                          {"1440x3120", 1440, 3120},
                                          {"1024x768", 1024, 768}};

// The window's part of a test's name.
inline std::string windowLabel(const WindowCase& w) {
    if (w.width == 768) return "Tablet";
    if (w.width == 1080) return "Phone";
    if (w.width == 1200) return "TallTablet";
    if (w.width == 1440) return "TallPhone";
    return "Wide";
}

inline std::string windowName(const ::testing::TestParamInfo<WindowCase>& info) { return windowLabel(info.param); }

}  // namespace testsupport
