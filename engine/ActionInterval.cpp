/*
 * Plays the actions that take time. An action on its own is driven by step, which turns the
 * elapsed seconds into a fraction and passes it to update; containers and eases drive their
 * children through update alone, so the child's own elapsed time is not used. Start values are
 * read in startWithTarget, which must therefore come before the first update. A callback may stop
 * or restart the container it runs in, so containers compare a run id after a child's update
 * before they go on.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Easing.h"
#include "engine/Node.h"

namespace engine {

namespace {

// Eased fractions can leave 0..1. The containers clamp them to stay inside their timeline, while
// the simple actions use them as they come.
double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// Time into a child that began at `start`. Float frame steps land a hair past a
// boundary; that hair is noise, not progress, so a child reached on the frame
// its predecessor ends starts from exactly 0.
double timeSince(double time, double start) {
    const double local = time - start;
    // A negative difference gives 0 as well, which happens when an ease moves time back before the
    // child's start.
    return local < kActionTimeEpsilon ? 0.0 : local;
}

// At t == 1 the end value itself, never start + (end - start) with its rounding.
float lerp(float a, float b, double t) {
    if (t == 1) return b;
    // A fraction past 1 extrapolates: from 0 to 100 at 1.1 gives 110, which is what lets a back
    // ease overshoot.
    return float(a + (double(b) - a) * t);
}

Vec2 lerp(const Vec2& a, const Vec2& b, double t) {
    if (t == 1) return b;
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

// Rounds towards the start, so the end value shows only at the end.
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    if (t == 1) return b;
    const double v = a + (double(b) - a) * t;
    // From 0 to 255 at 0.999 the value 254.7 becomes 254; from 255 to 0 it is 0.255 and becomes 1.
    const double r = b >= a ? std::floor(v) : std::ceil(v);
    // An overshooting fraction can leave the byte range, as 280.5 for 0 to 255 at 1.1, and
    // converting that without the clamp would be undefined.
    return uint8_t(std::clamp(r, 0.0, 255.0));
}

}  // namespace

// --- ActionInterval -----------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0 ? duration : 0;  // NaN counts as zero too
    return true;
}

// Clears the progress, so the same object can be run again.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_ || !target_) return;
    elapsed_ += dt;
    // The duration test comes first, so a zero-length action finishes on its first step and never
    // reaches the division below. The tolerance ends an action whose float steps add up to a hair
    // less than its duration on this frame, not one frame late.
    if (duration_ <= kActionTimeEpsilon || elapsed_ + kActionTimeEpsilon >= duration_) {
        elapsed_ = duration_;
        // Set before update(1), because a callback in there may restart the action, and its
        // cleared flag has to survive.
        done_ = true;
        update(1);
        return;
    }
    update(elapsed_ / duration_);
}

// --- movement --------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createObject<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    to_ = position;
    return initWithDuration(duration);
}

// Reads the position at the start of the run, not at creation, so in a sequence the move begins
// where the previous action left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getPosition();
}

void MoveTo::update(double t) {
    if (target_) target_->setPosition(lerp(from_, to_, t));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createObject<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// The base call must come first, as it fills from_. The end point is then fixed and update sets
// absolute positions, so two moves running on one node do not add up: the last to update wins.
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    to_ = from_ + delta_;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createObject<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // With no jumps the arc stays 0 and the node moves in a straight line.
    jumps_ = std::max(0, jumps);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getPosition();
    to_ = from_ + delta_;
}

// With 2 jumps and a height of 40, t = 0.25 is the middle of the first hop and lifts the node by
// 40; at t = 0.5 it is back on the straight line between start and end.
void JumpBy::update(double t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(to_);
        return;
    }
    // Each hop is a parabola over its share of the time, 0 at both ends and
    // `height` in the middle.
    double hop = std::fmod(t * jumps_, 1.0);
    // An ease can make t negative, and fmod keeps the sign: with 2 jumps, -0.1 gives -0.2, moved
    // here to 0.8 so the arc does not flip over.
    if (hop < 0) hop += 1;
    const double arc = 4.0 * height_ * hop * (1 - hop);
    target_->setPosition(float(from_.x + delta_.x * t), float(from_.y + delta_.y * t + arc));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createObject<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    position_ = position;
    // The distance is not known until the start position is, so an empty one is passed here and
    // startWithTarget fills it in.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

// The base call reads from_ but sets to_ from the old delta_, so both are replaced. update follows
// delta_ on the way and to_ at the end, and the two must agree. Keeping position_ apart lets each
// new run land on the same point from wherever it starts.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    to_ = position_;
    delta_ = to_ - from_;
}

// --- scale and rotation ---------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return createObject<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return createObject<ScaleBy>(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createObject<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

// Works out the end from the scale at the start of this run: a factor of 2 takes 1.5 to 3.
// Repeated runs compound, so two of them make a factor of 4, and a scale of 0 stays 0.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float degrees) { return createObject<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    to_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getRotation();
}

// Interpolates the plain numbers without seeking the shorter way round: from 350 to 10 the node
// turns back through 340 degrees.
void RotateTo::update(double t) {
    if (target_) target_->setRotation(lerp(from_, to_, t));
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) { return createObject<RotateBy>(duration, deltaDegrees); }

bool RotateBy::init(float duration, float deltaDegrees) {
    delta_ = deltaDegrees;
    return initWithDuration(duration);
}

// The end angle is not wrapped, so a delta of 360 makes a full turn and not a standstill.
void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    to_ = from_ + delta_;
}

// --- opacity and colour -----------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createObject<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(double t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) { return createObject<FadeIn>(duration); }
FadeOut* FadeOut::create(float duration) { return createObject<FadeOut>(duration); }

TintTo* TintTo::create(float duration, const Color3B& color) { return createObject<TintTo>(duration, color); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createObject<TintTo>(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(double t) {
    if (!target_) return;
    // The channels are interpolated separately, each rounded towards its own start value.
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

DelayTime* DelayTime::create(float duration) { return createObject<DelayTime>(duration); }

// --- Sequence ----------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createObject<Sequence>(actions); }

// starts_ runs parallel to children_ and holds the time at which each begins: durations 1, 0 and 2
// give 0, 1 and 1, with a total of 3. Null entries are skipped, and an empty list gives a sequence
// of zero length. The starts are worked out only here, so a child's duration must not change
// afterwards.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    children_.clear();
    starts_.clear();
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        children_.emplace_back(action);
        starts_.push_back(total);
        total += action->getDuration();
    }
    duration_ = total;
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    index_ = 0;
    childRunning_ = false;
    // The first child starts now, like an action run on its own; the others when reached.
    if (!children_.empty()) {
        children_[0]->startWithTarget(target);
        childRunning_ = true;
    }
}

// One call may pass several children, so a long frame skips none. With durations 1, 0 and 2, a
// jump to 1.5 s finishes the first, fires the second and gives the third 0.25. index_ only moves
// forward within a run, so an ease that turns time back does not reopen finished children.
void Sequence::update(double t) {
    if (!target_) return;
    const unsigned id = runId();
    const double time = clamp01(t) * duration_;
    while (index_ < children_.size()) {
        FiniteTimeAction* child = children_[index_].get();
        if (!childRunning_) {
            child->startWithTarget(target_);
            childRunning_ = true;
        }
        const double start = starts_[index_];
        const double length = child->getDuration();
        // At t == 1 the times are not compared, so rounding cannot leave the last child
        // unfinished.
        if (t < 1 && time + kActionTimeEpsilon < start + length) {
            child->update(timeSince(time, start) / length);
            return;
        }
        // The child is over: finish it and hand the rest of the time to the next one.
        child->update(1);
        if (runId() != id) return;  // a callback stopped or restarted this sequence
        childRunning_ = false;
        child->stop();
        ++index_;
    }
}

// Only the child being run needs stopping: earlier ones were stopped as they ended, later ones
// have not started. The base call comes last.
void Sequence::stop() {
    if (childRunning_ && index_ < children_.size()) {
        childRunning_ = false;
        children_[index_]->stop();
    }
    ActionInterval::stop();
}

// --- Spawn -------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createObject<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    children_.clear();
    double longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        children_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    // One flag per child kept, so the two lists can share an index.
    running_.assign(children_.size(), false);
    duration_ = longest;
    return true;
}

// All children start before the first update, so they read the node as it was before any of them
// changed it.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->startWithTarget(target);
        running_[i] = true;
    }
}

// Each child runs on its own length: with lengths 1 and 3, at 1.5 s the first is finished and the
// second gets 0.5. Finished children are skipped from then on, so a callback among them fires once
// per run.
void Spawn::update(double t) {
    if (!target_) return;
    const unsigned id = runId();
    const double time = clamp01(t) * duration_;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* child = children_[i].get();
        const double length = child->getDuration();
        // time is at least 0 here, so passing this test means length is above 0 and the division
        // is sound.
        if (t < 1 && time + kActionTimeEpsilon < length) {
            child->update(std::max(0.0, time / length));
            if (runId() != id) return;
            continue;
        }
        child->update(1);
        if (runId() != id) return;
        running_[i] = false;
        child->stop();
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = false;
        children_[i]->stop();
    }
    ActionInterval::stop();
}

// --- Repeat ------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createObject<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_.reset(action);
    times_ = times;
    // With zero times the duration is 0, the inner action is never started and update does
    // nothing.
    duration_ = action->getDuration() * times;
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycle_ = 0;
    innerRunning_ = false;
    if (times_ > 0) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

// Closes the cycles that are over, then places the inner action within the current one. With an
// inner length of 0.5 and 3 times, a jump to 1.2 s ends two cycles and gives the third 0.4. A
// zero-length action runs all its times in a single call.
void Repeat::update(double t) {
    if (!target_ || times_ == 0) return;
    const unsigned id = runId();
    const double length = inner_->getDuration();
    const double time = clamp01(t) * duration_;
    while (cycle_ < times_) {
        // The cycle's end is multiplied out from the count, not summed up, so rounding does not
        // build up over many cycles.
        if (t < 1 && time + kActionTimeEpsilon < length * (double(cycle_) + 1)) break;
        inner_->update(1);
        if (runId() != id) return;
        innerRunning_ = false;
        inner_->stop();
        ++cycle_;
        if (cycle_ < times_) {
            // A fresh start, so "to" children read their start values again.
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
    if (cycle_ < times_ && length > 0) inner_->update(timeSince(time, length * cycle_) / length);
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

// --- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createObject<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    inner_.reset(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Changed at start and stop, so a step in progress can tell that a callback ended or restarted
    // its run.
    ++runId_;
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

// A long frame can close several cycles: with a length of 0.5, a first step of 1.2 s ends two and
// leaves 0.2, so the inner action gets 0.4. Each cycle restarts the inner action, so relative
// moves carry on from where the last one ended.
void RepeatForever::step(float dt) {
    if (!target_) return;
    const unsigned id = runId_;
    const double length = inner_->getDuration();
    if (length <= kActionTimeEpsilon) {
        // Once a frame, or a zero-length child would spin for ever within one step.
        inner_->update(1);
        if (runId_ != id) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    elapsed_ += dt;
    while (elapsed_ + kActionTimeEpsilon >= length) {
        // A cycle that ended within the tolerance ends on this frame, so the
        // small differences do not pile up from cycle to cycle.
        elapsed_ = timeSince(elapsed_, length);
        inner_->update(1);
        if (runId_ != id) return;
        inner_->stop();
        inner_->startWithTarget(target_);
    }
    inner_->update(elapsed_ / length);
}

void RepeatForever::stop() {
    // A set target_ means the inner action is running; this has to come before Action::stop, which
    // clears it.
    if (target_) inner_->stop();
    Action::stop();
    ++runId_;
}

// --- easing --------------------------------------------------------------------------------

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    inner_.reset(inner);
    // The ease takes on the inner action's length, read once here, and its own step keeps the time
    // for both.
    duration_ = inner->getDuration();
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The result is not clamped, so the inner action must cope with fractions outside 0..1. It reaches
// its exact end value only if ease gives exactly 1 at the end.
void ActionEase::update(double t) { inner_->update(ease(float(t))); }

void ActionEase::stop() {
    // Checked before the base call clears target_, so an ease that is not running does not stop
    // its inner action.
    if (target_) inner_->stop();
    ActionInterval::stop();
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return createObject<EaseBackIn>(inner); }
// Starts by going below 0, so the node first moves a little away from its goal.
float EaseBackIn::ease(float t) const { return easing::backIn(t); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return createObject<EaseBackOut>(inner); }
// Goes past 1 before settling, so the node overshoots its goal and comes back.
float EaseBackOut::ease(float t) const { return easing::backOut(t); }

}  // namespace engine
