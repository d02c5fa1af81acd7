#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Entry e{RefPtr<Action>(action), RefPtr<Node>(target), false, false};
    if (updating_) {
        added_.push_back(std::move(e));
    } else {
        entries_.push_back(std::move(e));
    }
    // Start at once so that "to" actions read their start value now, as the
    // caller sees it, and getActionByTag finds them.
    Entry& placed = updating_ ? added_.back() : entries_.back();
    placed.started = true;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (!e.removed && e.action.get() == action) {
                e.removed = true;
                e.action->stop();
            }
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (!e.removed && e.target.get() == target) {
                e.removed = true;
                e.action->stop();
            }
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        std::erase_if(added_, [](const Entry& e) { return e.removed; });
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
                e.removed = true;
                e.action->stop();
                if (!updating_) std::erase_if(entries_, [](const Entry& x) { return x.removed; });
                return;
            }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (!e.removed && e.target.get() == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (!e.removed && e.target.get() == target) ++n;
    return n;
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (const auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (!e.removed) ++n;
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        if (!entries_[i].target->isRunning()) continue;
        // Copies keep both alive even if a callback removes the node.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> target = entries_[i].target;
        action->step(dt);
        Entry& e = entries_[i];
        if (!e.removed && action->isDone()) {
            e.removed = true;
            action->stop();
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (Entry& e : added_)
        if (!e.removed) entries_.push_back(std::move(e));
    added_.clear();
}

}  // namespace engine
