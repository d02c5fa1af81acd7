#pragma once
// Touch and keyboard listeners. A listener is attached either to a node (scene-graph
// priority: asked in reverse draw order) or to a fixed priority (negative ones are
// asked before every scene-graph listener, most negative first).

#include <functional>

#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { Touch, Keyboard };
    Type getType() const { return type_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    // The node a fixed-priority listener acts for (its view), so that pausing that
    // node's subtree pauses the listener too. Scene-graph listeners have their node.
    void setOwnerNode(Node* node);
    Node* getOwnerNode() const;

protected:
    explicit EventListener(Type t) : type_(t) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool removed_ = false;
    Node* node_ = nullptr;  // set for scene-graph listeners; cleared when the node cleans up
    WeakPtr<Node> owner_;
    int fixedPriority_ = 0;
    unsigned order_ = 0;
};

// One finger at a time: only a listener whose onTouchBegan returned true gets the
// rest of that touch. With swallow on, a claim also hides the touch from the others.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    EventListenerTouchOneByOne() : EventListener(Type::Touch) {}

private:
    bool swallow_ = false;
};

// Key codes: the back key is 6.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

inline constexpr int KEY_BACK = 6;

}  // namespace engine
