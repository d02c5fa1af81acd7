/*
 * Carries out the actions that take no time. Run on its own, an action gets one step, which
 * ActionInstant turns into a single update(1), and the subclass does its work there. Sequences and
 * the other containers call update directly, so done_ plays no part inside them.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

// Marks the action done before the update: a callback that starts it again clears done_, and
// setting the flag afterwards would undo that.
void ActionInstant::step(float) {
    if (done_ || !target_) return;
    done_ = true;
    update(1);
}

CallFunc* CallFunc::create(std::function<void()> callback) { return createObject<CallFunc>(std::move(callback)); }

bool CallFunc::init(std::function<void()> callback) {
    callback_ = std::move(callback);
    return true;
}

void CallFunc::update(double) {
    // The callback's captures live in this object: keep it for the whole call.
    RefPtr<CallFunc> keep(this);
    if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return createObject<CallFuncN>(std::move(callback));
}

bool CallFuncN::init(std::function<void(Node*)> callback) {
    callback_ = std::move(callback);
    return true;
}

// Holds the node too, since the callback may remove it. Without a target the callback is not
// called.
void CallFuncN::update(double) {
    RefPtr<CallFuncN> keep(this);
    RefPtr<Node> node(target_);
    if (callback_ && node) callback_(node.get());
}

Show* Show::create() { return createObject<Show>(); }

void Show::update(double) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createObject<Hide>(); }

void Hide::update(double) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createObject<Place>(position); }

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(double) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createObject<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(double) {
    if (!target_) return;
    // Removal may drop the parent's reference and stop this action, so the node is held until the
    // call returns.
    RefPtr<Node> node(target_);
    node->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
