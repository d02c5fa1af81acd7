#pragma once
// The steps of a tool panel, each done or not. A step is only ever set (the panel
// starts afresh with reset or clearAll); an index beyond the steps is ignored,
// so a panel with fewer steps than a caller expects is never grown. The panel is
// done when it has steps and all of them are set.

#include <cstddef>
#include <vector>

class StepFlags {
public:
    StepFlags() = default;
    explicit StepFlags(size_t count) : flags_(count, false) {}

    // `count` steps, none done.
    void reset(size_t count) { flags_.assign(count, false); }
    // Every step open again; the number of steps stays.
    void clearAll() { flags_.assign(flags_.size(), false); }
    void set(size_t index);
    bool isSet(size_t index) const { return index < flags_.size() && flags_[index]; }
    // True when there are steps and every one is done.
    bool allSet() const;
    size_t size() const { return flags_.size(); }

    // The flags themselves, for readers that list or index them.
    std::vector<bool>& bits() { return flags_; }
    const std::vector<bool>& bits() const { return flags_; }

private:
    std::vector<bool> flags_;
};
