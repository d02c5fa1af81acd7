#pragma once
// Delivers touches and keys to listeners.
//
// Order for a touch began: fixed priorities below 0 (most negative first; among
// equal priorities the later registered first), then scene-graph listeners in
// reverse draw order of the running scene computed at dispatch time (top-most
// first), then fixed priorities above 0. Listeners of nodes that are not running
// are skipped. Listeners may be added or removed, and nodes removed, inside
// handlers: additions are asked from the next touch on, removals at once.

#include <map>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    // The listener is retained until removed or until its node cleans up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (0 is the scene graph's).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node, bool recursive = false);
    void removeAllEventListeners();
    size_t listenerCount() const;

    // Input from the host. Points are window pixels, y up.
    void touchBegan(int id, Vec2 point);
    void touchMoved(int id, Vec2 point);
    void touchEnded(int id, Vec2 point);
    void touchCancelled(int id, Vec2 point);
    // Cancels every touch in progress (focus loss).
    void cancelAllTouches();
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

    // True while a touch with this id is down.
    bool isTouchActive(int id) const;

    // Pauses the touch listeners of `root` and of everything below it, including
    // nodes added later and fixed-priority listeners whose owner node is there: they
    // are asked about no new touch, and the touches they hold are taken from them at
    // once without a further callback (a screen that is leaving gets no ended or
    // cancelled). Keys are not affected. Resuming lets them take new touches again.
    void pauseTouchesForTarget(Node* root);
    void resumeTouchesForTarget(Node* root);
    bool isTouchPaused(const EventListener* listener) const;

private:
    std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
    void finishTouch(int id, Vec2 point, bool cancelled);
    void dispatchKey(int keyCode, bool pressed);
    void sweep();

    std::vector<RefPtr<EventListener>> listeners_;
    unsigned nextOrder_ = 1;
    int dispatching_ = 0;
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<EventListener>> claimers;
    };
    std::map<int, ActiveTouch> touches_;
    std::vector<WeakPtr<Node>> pausedRoots_;
};

}  // namespace engine
