#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    if (!live_.insert(action).second) return;
    std::vector<Entry>& list = updating_ ? added_ : entries_;
    list.push_back(Entry{RefPtr<Action>(action), RefPtr<Node>(target), false});
    ++perTarget_[target];
    // Start at once so that "to" actions read their start value now, as the
    // caller sees it, and getActionByTag finds them.
    RefPtr<Action> keep(action);
    action->startWithTarget(target);
}

void ActionManager::retire(Entry& e) {
    e.removed = true;
    live_.erase(e.action.get());
    auto it = perTarget_.find(e.target.get());
    if (it != perTarget_.end() && --it->second == 0) perTarget_.erase(it);
    // The entry keeps both alive while the action stops.
    RefPtr<Action> action = e.action;
    action->stop();
}

void ActionManager::sweep() {
    if (updating_) return;
    // Releasing an entry may destroy its node, whose destructor may call back here:
    // move the dead entries out first and let them go after the lists are clean.
    std::vector<Entry> dead;
    for (auto* list : {&entries_, &added_}) {
        for (Entry& e : *list)
            if (e.removed) dead.push_back(std::move(e));
        std::erase_if(*list, [](const Entry& e) { return !e.action; });
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !live_.contains(action)) return;
    for (auto* list : {&entries_, &added_})
        for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i].removed && (*list)[i].action.get() == action) retire((*list)[i]);
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || !perTarget_.contains(target)) return;
    for (auto* list : {&entries_, &added_})
        for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i].removed && (*list)[i].target.get() == target) retire((*list)[i]);
    sweep();
}

void ActionManager::removeAllActions() {
    for (auto* list : {&entries_, &added_})
        for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i].removed) retire((*list)[i]);
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target || !perTarget_.contains(target)) return;
    for (auto* list : {&entries_, &added_})
        for (size_t i = 0; i < list->size(); ++i) {
            Entry& e = (*list)[i];
            if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
                retire(e);
                sweep();
                return;
            }
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!perTarget_.contains(target)) return nullptr;
    for (const auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (!e.removed && e.target.get() == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = perTarget_.find(target);
    return it == perTarget_.end() ? 0 : it->second;
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (const auto& [target, count] : perTarget_) n += count;
    return n;
}

void ActionManager::update(float dt) {
    if (updating_) return;  // a nested frame would step everything twice
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        if (!entries_[i].target->isRunning()) continue;
        // Copies keep both alive even if a callback removes the node.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> target = entries_[i].target;
        action->step(dt);
        Entry& e = entries_[i];
        if (!e.removed && action->isDone()) retire(e);
    }
    updating_ = false;
    std::vector<Entry> fresh;
    fresh.swap(added_);
    sweep();
    for (Entry& e : fresh)
        if (!e.removed) entries_.push_back(std::move(e));
    // Entries added and removed within the update go here.
    fresh.clear();
}

}  // namespace engine
