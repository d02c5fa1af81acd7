#pragma once
// Runs the actions of every node in insertion order. Targets and actions are
// retained while they run, so a callback may remove its own node safely.
// Actions of a node that is not in the running scene are paused.
// Safe against changes made inside action callbacks: actions added during the
// update start stepping next frame, removed ones are marked and swept. A
// removed action lets go of its node and itself at once, not at the sweep.

#include <memory>
#include <unordered_map>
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
    size_t size() const { return live_.size(); }
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool removed = false;
    };
    // Marks the entry removed, stops its action and drops both references.
    void retire(Entry* e);
    void compact();

    // In insertion order; removed entries stay as empty slots until compacted.
    std::vector<std::unique_ptr<Entry>> entries_;
    // Added while updating; they join entries_ after the update.
    std::vector<std::unique_ptr<Entry>> added_;
    // Live entries by target (in insertion order) and by action, so that stopping
    // the actions of one node among thousands costs only that node's actions.
    std::unordered_map<const Node*, std::vector<Entry*>> perTarget_;
    std::unordered_map<const Action*, Entry*> live_;
    size_t removedSlots_ = 0;
    bool updating_ = false;
};

}  // namespace engine
