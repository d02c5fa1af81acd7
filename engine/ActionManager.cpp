#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target || live_.contains(action)) return;
    auto entry = std::make_unique<Entry>(Entry{RefPtr<Action>(action), RefPtr<Node>(target), false});
    Entry* e = entry.get();
    (updating_ ? added_ : entries_).push_back(std::move(entry));
    perTarget_[target].push_back(e);
    live_.emplace(action, e);
    // Start at once so that "to" actions read their start value now, as the
    // caller sees it, and getActionByTag finds them.
    RefPtr<Action> keep(action);
    action->startWithTarget(target);
}

void ActionManager::retire(Entry* e) {
    e->removed = true;
    ++removedSlots_;
    live_.erase(e->action.get());
    auto it = perTarget_.find(e->target.get());
    if (it != perTarget_.end()) {
        std::erase(it->second, e);
        if (it->second.empty()) perTarget_.erase(it);
    }
    // Take the references out of the entry first: stopping, or letting go of the
    // last reference, may run code that comes back here.
    RefPtr<Action> action = std::move(e->action);
    RefPtr<Node> target = std::move(e->target);
    action->stop();
}

void ActionManager::compact() {
    if (updating_ || removedSlots_ == 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    std::erase_if(added_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    removedSlots_ = 0;
}

void ActionManager::removeAction(Action* action) {
    auto it = live_.find(action);
    if (it == live_.end()) return;
    retire(it->second);
    // Empty slots cost little; sweep them once they are half the list.
    if (removedSlots_ > 64 && removedSlots_ * 2 > entries_.size()) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = perTarget_.find(target);
    if (it == perTarget_.end()) return;
    const std::vector<Entry*> entries = it->second;  // retire() edits the list
    for (Entry* e : entries)
        if (!e->removed) retire(e);
    if (removedSlots_ > 64 && removedSlots_ * 2 > entries_.size()) compact();
}

void ActionManager::removeAllActions() {
    std::vector<Entry*> all;
    for (const auto* list : {&entries_, &added_})
        for (const auto& e : *list)
            if (!e->removed) all.push_back(e.get());
    for (Entry* e : all)
        if (!e->removed) retire(e);
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = perTarget_.find(target);
    if (it == perTarget_.end()) return nullptr;
    for (const Entry* e : it->second)
        if (e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = perTarget_.find(target);
    return it == perTarget_.end() ? 0 : it->second.size();
}

void ActionManager::update(float dt) {
    if (updating_) return;  // a nested frame would step everything twice
    updating_ = true;
    // entries_ neither grows nor shrinks while updating_ is set, and entries
    // live on the heap, so `e` stays valid across the step.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->removed || !e->target->isRunning()) continue;
        // Copies keep both alive even if a callback removes the node.
        RefPtr<Action> action = e->action;
        RefPtr<Node> target = e->target;
        action->step(dt);
        if (!e->removed && action->isDone()) retire(e);
    }
    updating_ = false;
    compact();
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
}

}  // namespace engine
