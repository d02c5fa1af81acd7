// A tool panel's steps: set one by one, never grown by a stray index, done only
// when there are steps and all are set.

#include <gtest/gtest.h>

#include "framework/StepFlags.h"

namespace {

TEST(StepFlags, ThePanelIsDoneOnlyWhenItHasStepsAndEveryOneIsSet) {
    StepFlags none;
    EXPECT_FALSE(none.allSet());
    StepFlags steps(3);
    for (size_t i : {2u, 0u}) {
        steps.set(i);
        EXPECT_TRUE(steps.isSet(i));
        EXPECT_FALSE(steps.allSet());
    }
    steps.set(1);
    EXPECT_TRUE(steps.allSet());
    EXPECT_EQ(steps.bits(), (std::vector<bool>{true, true, true}));
}

TEST(StepFlags, AnIndexBeyondTheStepsIsIgnoredAndNeverGrowsThem) {
    StepFlags steps(2);
    steps.set(2);
    steps.set(size_t(-1));
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_FALSE(steps.isSet(2));
    EXPECT_EQ(steps.bits(), (std::vector<bool>{false, false}));
    StepFlags none;
    none.set(0);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_FALSE(none.allSet());
}

TEST(StepFlags, ClearingKeepsTheNumberOfStepsAndResetSetsANewOne) {
    StepFlags steps(2);
    steps.set(0);
    steps.set(1);
    steps.clearAll();
    EXPECT_EQ(steps.bits(), (std::vector<bool>{false, false}));
    steps.set(1);
    steps.reset(4);
    EXPECT_EQ(steps.bits(), std::vector<bool>(4, false));
}

}  // namespace
