#pragma once
// Actions that take time, and the composites built from them. Every "to" action
// reads its start value when it starts (for a child of a sequence: when the
// sequence reaches it), and every action ends exactly on its target: its last
// update is update(1), which sets the target value itself rather than a sum.
//
// All create() functions return autoreleased objects (null on bad arguments);
// an action runs on one node at a time.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/FiniteTimeAction.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Adds dt to the elapsed time; once the duration is reached (within
    // kActionTimeEpsilon) it calls update(1) and is done.
    void step(float dt) override;
    bool isDone() const override { return done_; }
    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    // A negative duration counts as zero.
    bool initWithDuration(float duration);

    double elapsed_ = 0;
    bool done_ = false;
};

// --- movement ----------------------------------------------------------------

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    Vec2 from_, to_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;

private:
    Vec2 delta_;
};

// Moves by delta while hopping `jumps` times with the given height; a negative
// height arcs below the straight line.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    Vec2 from_, to_, delta_;
    float height_ = 0;
    int jumps_ = 0;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    Vec2 position_;
};

// --- scale and rotation ----------------------------------------------------------

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    float factorX_ = 1, factorY_ = 1;
};

// Linear from the current angle to the given one, in degrees, without wrapping:
// from 350 to 10 turns back through 180.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    float from_ = 0, to_ = 0;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;

private:
    float delta_ = 0;
};

// --- opacity and colour ------------------------------------------------------------

// Opacity is game state, so the values in between are rounded towards the start:
// a fade never shows its target value before it ends.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Color3B from_, to_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(double) override {}
};

// --- composites ------------------------------------------------------------------------

namespace detail {
template <class... Args>
concept FiniteActions = (std::is_convertible_v<Args, FiniteTimeAction*> && ...);
}

// Runs its children one after another. Time left over when a child ends goes to
// the next one within the same step; a child with no duration runs exactly once
// when reached. Null children are skipped (so a trailing nullptr is harmless).
class Sequence : public ActionInterval {
public:
    template <class... Args>
        requires detail::FiniteActions<Args...>
    static Sequence* create(Args... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> children_;
    std::vector<double> starts_;
    size_t index_ = 0;
    bool childRunning_ = false;
};

// Runs its children together; it lasts as long as the longest. Null children are skipped.
class Spawn : public ActionInterval {
public:
    template <class... Args>
        requires detail::FiniteActions<Args...>
    static Spawn* create(Args... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> children_;
    std::vector<bool> running_;
};

// Runs its child `times` times; each time restarts it, so "to" children read
// their start values again.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned cycle_ = 0;
    bool innerRunning_ = false;
};

// Runs its child again and again, restarting it each cycle; never done. A child
// without duration runs once a frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    RefPtr<FiniteTimeAction> inner_;
    double elapsed_ = 0;
    unsigned runId_ = 0;
};

// --- easing ------------------------------------------------------------------------------

// Runs an interval action with its time bent by an easing curve.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

}  // namespace engine
