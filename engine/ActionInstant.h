#pragma once
// Actions that happen at once. Run on their own they fire on the node's next
// action step; inside a sequence, exactly once when the sequence reaches them.
// Callbacks may remove their own node or an ancestor, stop or start actions or
// replace the scene: the running actions and the node stay alive until the
// callback returns, and a stopped sequence goes no further.

#include <functional>

#include "engine/FiniteTimeAction.h"
#include "engine/Math.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    bool init(std::function<void()> callback);
    void update(double t) override;

private:
    std::function<void()> callback_;
};

// The callback gets the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    bool init(std::function<void(Node*)> callback);
    void update(double t) override;

private:
    std::function<void(Node*)> callback_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(double t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(double t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void update(double t) override;

private:
    Vec2 position_;
};

// Removes the node from its parent, by default with cleanup (its actions and
// schedules stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(double t) override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
