#pragma once
// Makers of views that a lower floor shows but a higher one draws, one per key
// (a scene's screen, a popup). The top floor adds them at start-up; they outlive
// a run's reset. A key without a maker (or whose maker answers null) makes
// nothing, and the caller shows nothing.

#include <functional>
#include <map>

namespace engine {
class Node;
}

template <class Key>
class QuibMakerRegistry {
public:
    using Maker = std::function<engine::Node*()>;

    // Replaces the key's maker; an empty one removes it.
    static void add(Key key, Maker maker) {
        if (maker) makers()[key] = std::move(maker);
        else makers().erase(key);
    }
    // A new autoreleased view, or null.
    static engine::Node* make(Key key) {
        auto it = makers().find(key);
        return it == makers().end() ? nullptr : it->second();
    }

    QuibMakerRegistry() = delete;

private:
    static std::map<Key, Maker>& makers() {
        static std::map<Key, Maker> all;
        return all;
    }
};
