#pragma once
// Runs the actions of every node in insertion order. Targets and actions are
// retained while they run, so a callback may remove its own node safely.
// Actions of a node that is not in the running scene are paused.
// Safe against changes made inside action callbacks: actions added during the
// update start stepping next frame, removed ones are marked and swept.

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class ActionManager {
public:
    // Starts the action on the target at once. An action already running (on
    // this or another node) is left as it is: one action object runs on one node.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Every action of every node (end of run, test teardown).
    void removeAllActions();
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t size() const;
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool removed = false;
    };
    // Marks the entry removed and stops its action.
    void retire(Entry& e);
    void sweep();

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    // Live entries per target, so that cleaning up a big tree of nodes without
    // actions costs nothing per node.
    std::unordered_map<const Node*, size_t> perTarget_;
    std::unordered_set<const Action*> live_;
    bool updating_ = false;
};

}  // namespace engine
