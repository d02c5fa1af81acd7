/*
 * Checks the easing curves as plain functions from progress 0..1 to eased progress. A table pins
 * chosen points, a second test demands exact ends, and a sweep measures how far the back curves
 * overshoot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Easing.h"

using namespace engine;

namespace {

struct EaseCase {
    const char* name;
    float (*fn)(float);
    float t;
    float expected;
};

// Reference values worked out by hand from the curves with overshoot 1.70158.
const EaseCase kCases[] = {
    {"linear", easing::linear, 0.0f, 0.0f},
    {"linear", easing::linear, 0.3f, 0.3f},
    {"linear", easing::linear, 1.0f, 1.0f},
    {"backIn", easing::backIn, 0.0f, 0.0f},
    {"backIn", easing::backIn, 0.25f, -0.0641365625f},
    {"backIn", easing::backIn, 0.5f, -0.0876975f},
    {"backIn", easing::backIn, 0.75f, 0.1825903125f},
    {"backIn", easing::backIn, 1.0f, 1.0f},
    {"backOut", easing::backOut, 0.0f, 0.0f},
    {"backOut", easing::backOut, 0.25f, 0.8174096875f},
    {"backOut", easing::backOut, 0.5f, 1.0876975f},
    {"backOut", easing::backOut, 0.75f, 1.0641365625f},
    {"backOut", easing::backOut, 1.0f, 1.0f},
};

TEST(EasingTest, ValuesTable) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        // For example backIn(0.5) = 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
        EXPECT_NEAR(c.fn(c.t), c.expected, 1e-6f);
    }
}

TEST(EasingTest, EndsAreExact) {
    // An eased action ends on its target only if the curve gives exactly 1.
    for (auto fn : {easing::linear, easing::backIn, easing::backOut}) {
        // The table's tolerance would let a near miss through, so the ends are compared without
        // one.
        EXPECT_EQ(fn(0.0f), 0.0f);
        EXPECT_EQ(fn(1.0f), 1.0f);
    }
}

TEST(EasingTest, BackCurvesSwingAboutTenPercentPastTheirEnds) {
    float lowest = 1, highest = 0;
    for (int i = 0; i <= 1000; ++i) {
        // The mirror check below in numbers: backOut(0.25) = 1 - backIn(0.75) = 1 - 0.18259 =
        // 0.81741.
        const float t = i / 1000.0f;
        lowest = std::min(lowest, easing::backIn(t));
        highest = std::max(highest, easing::backOut(t));
        // The two curves mirror each other.
        EXPECT_NEAR(easing::backOut(t), 1 - easing::backIn(1 - t), 1e-5f);
    }
    // The lowest point lies near t = 0.42, and steps of 0.001 come close enough to it for this
    // tolerance.
    EXPECT_NEAR(lowest, -0.1f, 2e-3f);
    EXPECT_NEAR(highest, 1.1f, 2e-3f);
}

}  // namespace
