/*
 * Keeps the registered listeners, works out which of them to ask about a touch or key, and calls
 * them. A began touch is offered down an ordered list, and the listeners that claim it are stored
 * under its id, so that moves, ends and cancels go straight to those claimers. Handlers may change
 * listeners, nodes and touches while a dispatch runs: removal flags an entry, dispatching_ holds
 * back the erasing, and the loops work on retained copies and check the flags before each call.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createObject<EventListenerTouchOneByOne>();
}

// The owner is held weakly, so setting it does not keep the node alive.
void EventListener::setOwnerNode(Node* node) { owner_ = node; }

Node* EventListener::getOwnerNode() const { return node_ ? node_ : owner_.get(); }

EventListenerKeyboard* EventListenerKeyboard::create() { return createObject<EventListenerKeyboard>(); }

// A listener that is already registered is left as it is; to move it to another node, remove it
// first. Priority 0 is what later sorts it among the scene-graph listeners.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    listener->registered_ = true;
    listener->removed_ = false;
    listeners_.emplace_back(listener);
}

// Priority 0 is refused because orderedListeners reads it as "attached to a node", and this
// listener has none.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->order_ = nextOrder_++;
    listener->registered_ = true;
    listener->removed_ = false;
    listeners_.emplace_back(listener);
}

// Clearing registered_ silences the listener at once, even in the middle of a dispatch, while its
// entry may stay in the list until sweep can erase it. node_ is a plain pointer, so it is cleared
// here rather than left to outlive the node.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->removed_ = true;
    listener->registered_ = false;
    listener->node_ = nullptr;
    sweep();
}

void EventDispatcher::removeEventListenersForNode(Node* node, bool recursive) {
    if (!node) return;
    for (auto& l : listeners_)
        if (l->registered_ && l->node_ == node) {
            l->removed_ = true;
            l->registered_ = false;
            l->node_ = nullptr;
        }
    // The loop over listeners_ has finished by now, so the sweeps made by the recursive calls
    // cannot disturb it.
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForNode(child, true);
    sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->removed_ = true;
        l->registered_ = false;
        l->node_ = nullptr;
    }
    // Touches in progress are dropped without an ended or cancelled callback.
    touches_.clear();
    pausedRoots_.clear();
    sweep();
}

// Counts by flag rather than by list size, since removed entries can still be waiting for the
// sweep.
size_t EventDispatcher::listenerCount() const {
    return size_t(std::count_if(listeners_.begin(), listeners_.end(),
                                [](const auto& l) { return l->registered_; }));
}

// Erasing during a dispatch could shift the list under a caller further up the stack, so nothing
// happens until the outermost dispatch has brought the counter back to 0.
void EventDispatcher::sweep() {
    if (dispatching_ > 0) return;
    std::erase_if(listeners_, [](const auto& l) { return l->removed_; });
}

namespace {
// Nodes of the running scene in reverse draw order (top-most first).
void collectReverseDrawOrder(Node* node, std::vector<Node*>& out) {
    // Children listed with z -1, 0 and 2 come out as 2, 0, the node itself, then -1, each with its
    // own subtree expanded in the same way.
    const auto& kids = node->getChildren();
    // Children with z >= 0 draw above the node, those with z < 0 below it.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->getLocalZOrder() >= 0) collectReverseDrawOrder(*it, out);
    out.push_back(node);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->getLocalZOrder() < 0) collectReverseDrawOrder(*it, out);
}
}  // namespace

// Returns plain pointers, so callers that run handlers must retain the listeners first. Disabled
// and paused ones are still included; the dispatch loops filter them.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::vector<EventListener*> negative, positive, graph;
    for (const auto& l : listeners_) {
        if (!l->registered_ || l->getType() != type) continue;
        if (l->fixedPriority_ < 0) negative.push_back(l.get());
        else if (l->fixedPriority_ > 0) positive.push_back(l.get());
        else graph.push_back(l.get());
    }
    // Priorities -5 and -1 give -5 first. Registration numbers break ties, so the result does not
    // depend on std::sort being stable.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ > b->order_;  // later registered first
    };
    std::sort(negative.begin(), negative.end(), byPriority);
    std::sort(positive.begin(), positive.end(), byPriority);

    std::vector<EventListener*> out = negative;
    if (!graph.empty()) {
        // Without a running scene the fixed-priority listeners are still returned. Listeners on
        // nodes outside the running scene's tree drop out too, as the walk never meets their node.
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene) {
            std::vector<Node*> order;
            collectReverseDrawOrder(scene, order);
            for (Node* node : order) {
                // Several listeners on one node: the later registered first.
                std::vector<EventListener*> mine;
                for (EventListener* l : graph)
                    if (l->node_ == node) mine.push_back(l);
                std::sort(mine.begin(), mine.end(),
                          [](const EventListener* a, const EventListener* b) { return a->order_ > b->order_; });
                out.insert(out.end(), mine.begin(), mine.end());
            }
        }
    }
    out.insert(out.end(), positive.begin(), positive.end());
    return out;
}

void EventDispatcher::touchBegan(int id, Vec2 point) {
    if (touches_.count(id)) finishTouch(id, point, true);  // a stale touch with the same id
    auto ordered = orderedListeners(EventListener::Type::Touch);
    // Holds a reference to each listener for the whole loop, because a handler may remove one that
    // is still ahead in the list.
    std::vector<RefPtr<EventListener>> keep(ordered.begin(), ordered.end());
    ActiveTouch active{Touch(id, point), {}};
    // The entry exists before the first handler runs, so a handler sees the touch as active and
    // can cancel it.
    auto [it, inserted] = touches_.emplace(id, std::move(active));
    Touch* touch = &it->second.touch;
    ++dispatching_;
    Event event;
    for (EventListener* l : ordered) {
        if (!l->registered_ || !l->isEnabled()) continue;
        if (l->node_ && !l->node_->isRunning()) continue;
        if (isTouchPaused(l)) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
        if (!tl->onTouchBegan) continue;
        // The handler may remove its own node from the scene; this keeps the node alive until the
        // call is over.
        RefPtr<Node> keepNode(l->node_);
        const bool claimed = tl->onTouchBegan(touch, &event);
        // Looked up again after each handler, since the handler may have erased the entry or
        // replaced it with a new touch of the same id.
        auto found = touches_.find(id);
        if (found == touches_.end()) break;  // the touch was cancelled inside the handler
        touch = &found->second.touch;
        if (claimed) {
            // A listener that removed itself while claiming gets nothing more, but its
            // claim still hides the touch from the listeners below.
            if (l->registered_) found->second.claimers.emplace_back(l);
            // Swallowing needs a claim: a listener that returns false passes the touch on,
            // whatever its swallow setting.
            if (tl->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    --dispatching_;
    auto found = touches_.find(id);
    // A touch nobody claimed is forgotten, so its later moves and end return early.
    if (found != touches_.end() && found->second.claimers.empty()) touches_.erase(found);
    sweep();
}

void EventDispatcher::touchMoved(int id, Vec2 point) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.touch.moveTo(point);
    // The touch and its claimers are copied because a handler may finish the touch and erase the
    // entry while the loop still runs.
    Touch touch = it->second.touch;
    auto claimers = it->second.claimers;
    ++dispatching_;
    Event event;
    for (auto& l : claimers) {
        if (!l->registered_) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l.get());
        RefPtr<Node> keepNode(l->node_);
        if (tl->onTouchMoved) tl->onTouchMoved(&touch, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::touchEnded(int id, Vec2 point) { finishTouch(id, point, false); }
void EventDispatcher::touchCancelled(int id, Vec2 point) { finishTouch(id, point, true); }

void EventDispatcher::finishTouch(int id, Vec2 point, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.touch.moveTo(point);
    Touch touch = it->second.touch;
    // The entry is taken out before any callback, so handlers already see the touch as inactive
    // and cannot finish it a second time.
    auto claimers = std::move(it->second.claimers);
    touches_.erase(it);
    ++dispatching_;
    Event event;
    for (auto& l : claimers) {
        if (!l->registered_) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l.get());
        RefPtr<Node> keepNode(l->node_);
        auto& fn = cancelled ? tl->onTouchCancelled : tl->onTouchEnded;
        if (fn) fn(&touch, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> ids;
    // Ids and points are collected first because finishTouch erases from the map. If a handler
    // ends another touch in the meantime, finishTouch finds no entry for it and returns.
    for (auto& [id, t] : touches_) ids.emplace_back(id, t.touch.getLocation());
    for (auto& [id, p] : ids) finishTouch(id, p, true);
}

bool EventDispatcher::isTouchActive(int id) const { return touches_.count(id) != 0; }

void EventDispatcher::pauseTouchesForTarget(Node* root) {
    if (!root) return;
    std::erase_if(pausedRoots_, [](const WeakPtr<Node>& p) { return p.expired(); });
    if (std::none_of(pausedRoots_.begin(), pausedRoots_.end(), [root](const auto& p) { return p.get() == root; }))
        pausedRoots_.emplace_back(root);
    for (auto it = touches_.begin(); it != touches_.end();) {
        auto& claimers = it->second.claimers;
        // The root must already be in pausedRoots_ here, as isTouchPaused reads that list. A touch
        // that loses its last claimer is erased with it.
        std::erase_if(claimers, [this](const RefPtr<EventListener>& l) { return isTouchPaused(l.get()); });
        it = claimers.empty() ? touches_.erase(it) : std::next(it);
    }
}

void EventDispatcher::resumeTouchesForTarget(Node* root) {
    // Only this root is lifted: a listener that also lies below another paused root stays paused.
    std::erase_if(pausedRoots_, [root](const WeakPtr<Node>& p) { return p.expired() || p.get() == root; });
}

bool EventDispatcher::isTouchPaused(const EventListener* listener) const {
    if (pausedRoots_.empty() || !listener || listener->getType() != EventListener::Type::Touch) return false;
    // Walks up the parents at the time of asking, so nodes attached after the pause are covered. A
    // fixed-priority listener without an owner is never paused.
    for (const Node* n = listener->getOwnerNode(); n; n = n->getParent())
        for (const WeakPtr<Node>& root : pausedRoots_)
            if (root.get() == n) return true;
    return false;
}

void EventDispatcher::keyPressed(int keyCode) { dispatchKey(keyCode, true); }
void EventDispatcher::keyReleased(int keyCode) { dispatchKey(keyCode, false); }

// Keys have no claims: each listener in order gets the key until one stops the event.
void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    auto ordered = orderedListeners(EventListener::Type::Keyboard);
    std::vector<RefPtr<EventListener>> keep(ordered.begin(), ordered.end());
    ++dispatching_;
    Event event;
    for (EventListener* l : ordered) {
        if (!l->registered_ || !l->isEnabled()) continue;
        if (l->node_ && !l->node_->isRunning()) continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l);
        RefPtr<Node> keepNode(l->node_);
        auto& fn = pressed ? kl->onKeyPressed : kl->onKeyReleased;
        if (fn) fn(keyCode, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

}  // namespace engine
