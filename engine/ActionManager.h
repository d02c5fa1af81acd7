#pragma once
// Runs the actions of every node in insertion order. Targets and actions are
// retained while they run, so a callback may remove its own node safely.
// Actions of a node that is not in the running scene are paused.

#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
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
        bool started = false;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool updating_ = false;
};

}  // namespace engine
