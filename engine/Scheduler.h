#pragma once
// Timed callbacks keyed by (target, key). A callback fires once per elapsed
// interval, the first time one interval after scheduling; it is paused while its
// target is off the running scene. Safe against changes made inside callbacks:
// additions take effect next frame, removals are marked and swept.

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    // repeat < 0: forever; otherwise it fires repeat + 1 times.
    void schedule(Callback callback, Node* target, float interval, int repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    // Every callback of every target (end of run, test teardown).
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;
    void update(float dt);

private:
    struct Entry {
        Callback callback;
        Node* target;  // not retained; entries are removed in the node's cleanup and destructor
        double interval;
        double elapsed;
        double firstDelay;
        int repeat;
        int fired = 0;
        std::string key;
        bool removed = false;
    };
    void removeWhere(const std::function<bool(const Entry&)>& match);
    void sweep();
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool updating_ = false;
};

}  // namespace engine
