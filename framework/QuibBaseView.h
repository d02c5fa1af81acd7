#pragma once
// The base of every screen, popup, curtain and overlay.
//
// Once in the running scene a view owns one swallowing one-finger touch listener
// at scene-graph priority (views drawn on top are asked first) whose callbacks
// are the four virtual handlers, and a 0.05 s tick that paces onPlayEffect. The
// base's onTouchBegan answers false, so a view that does not override it lets
// every touch through to what lies below.
//
// Build order: create() -> init() -> onRun() builds the layout; the creator adds
// the view to a layer; entering the scene registers the listener and starts the
// tick; leaving stops the tick (the listener goes with the node's cleanup).
//
// The node fields (click node, UI node, UI background node, hint sprite) are
// weak: they read as null once their node has died; the tree owns the nodes.

#include <string>

#include "engine/EventListener.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class Event;
class Touch;
}  // namespace engine

// The create() of a concrete view: allocate without throwing, run init() (which
// runs onRun()), autorelease; null when allocation or init fails. Fields start
// from their default member initializers, so give every field one.
#define QUIB_CREATE_FUNC(ViewClass) \
    static ViewClass* create() { return engine::createObject<ViewClass>(); }

class QuibBaseView : public engine::Node {
public:
    // Runs onRun() and answers true; builds nothing itself.
    bool init() override;
    // Registers the touch listener and starts the effect tick.
    void onEnter() override;
    // Stops the effect tick.
    void onExit() override;

    // --- virtual operations, in slot order -------------------------------------
    virtual void updateEffect(float dt);
    // Every concrete view builds its layout here.
    virtual void onRun();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // A cancelled touch ends like any other.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual engine::Node* getClickNode() const { return clickNode.get(); }
    virtual void setClickNode(engine::Node* node) { clickNode = node; }
    virtual engine::Node* getUINode() const { return UINode.get(); }
    virtual void setUINode(engine::Node* node) { UINode = node; }
    virtual engine::Node* getUIBgNode() const { return UIBgNode.get(); }
    virtual void setUIBgNode(engine::Node* node) { UIBgNode = node; }
    virtual bool getIsClose() const { return isClose; }
    virtual void setIsClose(bool close) { isClose = close; }

    // At most one sound every 0.5 s, and none in the first 0.5 s after entering.
    void onPlayEffect(const std::string& name);

    // Whether a finger at `point` (world space, as touches report it) is on the
    // node. Never for null, hidden (itself or an ancestor), opacity 0 or a zero
    // scale anywhere up the tree; opacity 1 counts (pending targets are invisible
    // to the eye but hit-testable). The box's edge counts as inside.
    bool getIsClickNode(engine::Node* node, const engine::Vec2& point);
    // The same guards; then whether the square of side `size` centred on the
    // point meets the node's box (touching counts). Size 0 is the point test.
    bool getIsClickNodeRect(engine::Node* node, const engine::Vec2& point, float size);

    // A grey backdrop ("common/hui.png") stretched over the whole window.
    void addGrayLayer();
    // Marks a node as usable again: grey, then tinted to white over 0.5 s; the
    // same for its direct children (not grandchildren).
    void changeGRAYNodeToWhite(engine::Node* node);

    // Hint helpers; no screen calls them yet. They share the one hint sprite.
    void ClickHint(engine::Node* node);
    engine::Animation* createAnimation();
    void MoveHint(engine::Node* from, engine::Node* to);
    void DeleMoveHint(engine::Node* from, engine::Node* to);
    void JumpHint(engine::Node* node);
    void DeleHint();

    // The pacing tick's period and the ticks a paced sound waits for.
    static constexpr float kEffectTickSeconds = 0.05f;
    static constexpr int kEffectTicksPerSound = 10;

protected:
    QuibBaseView() = default;
    ~QuibBaseView() override = default;

    // A swallowing one-finger listener whose callbacks are this view's handlers.
    // Popups register it at their own fixed priorities.
    engine::EventListenerTouchOneByOne* createTouchListener();
    // For those popups: replaces the listener held in `slot` with a new one of
    // this view's handlers, registered at the fixed `priority`.
    void addFixedPriorityListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& slot, int priority);
    // Unregisters and drops the listener held in `slot`, if any. The listener
    // calls back into its view, so a view must not let it outlive itself.
    static void removeFixedPriorityListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& slot);
    // The priority the listener in `slot` holds, 0 while it has none.
    static int fixedPriorityOf(const engine::RefPtr<engine::EventListenerTouchOneByOne>& slot);

    int effectTicks = 0;
    engine::WeakPtr<engine::Node> hintSprite;
    engine::WeakPtr<engine::Node> clickNode;
    engine::WeakPtr<engine::Node> UINode;
    engine::WeakPtr<engine::Node> UIBgNode;
    bool isClose = false;

private:
    bool passesHitGuards(engine::Node* node) const;
    engine::Vec2 toParentSpace(engine::Node* node, const engine::Vec2& point) const;

    // The scene-graph listener of the last enter, so that entering again after a
    // removal without cleanup does not register a second one.
    engine::WeakPtr<engine::EventListener> sceneListener_;
};
