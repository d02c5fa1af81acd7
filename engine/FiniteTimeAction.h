#pragma once
// An action with a known length: the common base of interval and instant actions,
// so that sequences, spawns and repeats can hold both. Composite actions drive
// their children through update(t) alone; step(dt) is only used when the action
// runs on its own in the action manager.

#include "engine/Action.h"

namespace engine {

// Frame steps are floats; a boundary reached within this many seconds counts as
// reached, so a 0.1 s delay ends on the sixth 1/60 s frame and not on the seventh.
inline constexpr double kActionTimeEpsilon = 1e-6;

class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }

    // t is the fraction of the duration done, 0..1; an ease may pass values a
    // little outside. The last call of a run is always update(1).
    virtual void update(double t) = 0;

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        ++runId_;
    }
    void stop() override {
        Action::stop();
        ++runId_;
    }

protected:
    FiniteTimeAction() = default;

    // Changes whenever the action is started or stopped. A composite compares it
    // before and after a child's update: a callback that stopped (or restarted)
    // this action must not let the old run go on.
    unsigned runId() const { return runId_; }

    double duration_ = 0;

private:
    unsigned runId_ = 0;
};

}  // namespace engine
