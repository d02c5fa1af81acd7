/*
 * Sets single step flags within bounds and tests for completion; an empty panel is unfinished.
 */
#include "framework/StepFlags.h"

#include <algorithm>

void StepFlags::set(size_t index) {
    if (index < flags_.size()) flags_[index] = true;
}

bool StepFlags::allSet() const {
    return !flags_.empty() && std::all_of(flags_.begin(), flags_.end(), [](bool done) { return done; });
}
