#pragma once
// The top layer: hint heads, stars, particles, the dragged sprite, the loading
// curtain and the trophy-won popup draw here, above screens and popups.
//
// While it is in the scene it ticks every 0.1 s (five home-screen stars a tick
// while the star flag is on) and holds a swallowing touch listener at the fixed
// priority -1000, which claims a touch only while a live drag exists: a child
// "drop_view" (the sprite under a dragging finger) that its drop view, still in the
// scene, is dragging. During a drag no other finger reaches the popups or screens;
// ad popups, at lower priorities, still come first. A "drop_view" whose owner has
// gone claims nothing, so no picture left behind can make the game deaf.
//
// Hint heads are plain sprites found again by name: "instruct_head" (arrow),
// "click_head" (tapping hand), "circle_head" (swinging hand, one more per call)
// and "move_head" (moving hand). Every removal stops the head's actions; removing
// a head that is not there does nothing. Particles added here are never removed by
// this layer: a finished burst removes itself, the scene switch clears the rest.

#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

class QuibDropView;

// Where addInstructHead stands the arrow around a node (and, for 4 and 6 only,
// where addClickHead puts the hand). 1 and 4 leave the arrow unplaced (at the
// layer's origin), as does any value outside 0..8.
enum HEADPOSITION : int {
    HEAD_TOPLEFT = 0,
    HEAD_LEFT = 1,
    HEAD_BOTTOMLEFT = 2,
    HEAD_TOPRIGHT = 3,
    HEAD_RIGHT = 4,
    HEAD_BOTTOMRIGHT = 5,
    HEAD_CENTER = 6,
    HEAD_TOP = 7,
    HEAD_BOTTOM = 8,
};

// The arrow's bob: it jumps by this offset and sinks back in 1 s. Left and right
// (2, 3) and any value outside 0..7 keep it still.
enum HEADMOVE : int {
    MOVE_DOWN = 0,
    MOVE_UP = 1,
    MOVE_LEFT = 2,
    MOVE_RIGHT = 3,
    MOVE_RIGHTDOWN = 4,
    MOVE_RIGHTUP = 5,
    MOVE_LEFTDOWN = 6,
    MOVE_LEFTUP = 7,
};

class QuibEffectLayer : public engine::Layer {
public:
    static QuibEffectLayer* getInstance();
    // Ends the run's layer (the next getInstance makes a fresh one).
    static void destroyInstance();

    virtual bool getIsScreenStar() const { return screenStar_; }
    virtual void setIsScreenStar(bool on) { screenStar_ = on; }

    void onEnter() override;
    void onExit() override;
    // The 0.1 s tick: stars while the flag is on.
    void update(float dt) override;

    // Five twinkling stars at random places; none on a window under a pixel wide or high.
    void addScreenStar();

    // A particle system from the plist (found through the search paths), scaled by
    // the small screen scale, at z 0; at a point of this layer or at a node's
    // world position. Null node: nothing. Answers the system (or null).
    engine::Node* addParticle(const std::string& file, const engine::Vec2& point);
    engine::Node* addParticle(const std::string& file, engine::Node* node);

    // The arrow "jiantou.png" at z 101, placed around the node by `position`,
    // bobbing by `move`; with `outside`, the top-left place moves out by half the
    // arrow's size. Replaces any earlier arrow. Null node: nothing.
    void addInstructHead(engine::Node* node, HEADPOSITION position, HEADMOVE move, bool outside);
    void removeInstructHead();
    // The tapping hand at z 101: on the node's right edge (4), its centre (6) or
    // its anchor point (anything else). Replaces any earlier one.
    void addClickHead(engine::Node* node, HEADPOSITION position);
    void removeClickHead();
    // A hand swinging in arcs over and under the node, at z 0; each call adds one.
    void addCricleHead(engine::Node* node);
    // Only the first "circle_head".
    void removeCricleHead();
    // A hand sliding from `from` to `to` in 1 s, over and over, at z 101; replaces
    // any earlier one. Points are in this layer's space (the window's).
    void addMoveHead(const engine::Vec2& from, const engine::Vec2& to);
    void addMoveHead(engine::Node* node, const engine::Vec2& to);
    void addMoveHead(engine::Node* node, engine::Node* node2);
    // To a third of the window's width right of the node.
    void addMoveHead(engine::Node* node);
    void removeMoveHead();

    // Claims (and swallows) a touch only while hasLiveDrag().
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // The dragged sprite of `owner`, added at z `zOrder` as "drop_view".
    void addDropView(engine::Sprite* sprite, QuibDropView* owner, int zOrder);
    // A "drop_view" child that a drop view in the scene still drags (or flies back).
    bool hasLiveDrag() const;
    // Removes every "drop_view" child, live or not (the layers below were emptied).
    void removeDropViews();

    // The priority of the drag guard.
    static constexpr int kTouchPriority = -1000;
    static constexpr int kHeadZOrder = 101;
    static constexpr float kTickSeconds = 0.1f;
    static constexpr int kStarsPerTick = 5;

    // Where the arrow goes for `position` around a node whose anchor point is at
    // `anchorPoint` (this layer's space), with content size `size` and on-screen scales `scaleX`,
    // `scaleY`; `arrowSize` is the arrow's scaled size (used with `outside`).
    // Also gives its rotation and anchor; `placed` is false when the arrow stays
    // at the origin.
    struct HeadPlacement {
        bool placed = false;
        engine::Vec2 position;
        float rotation = 0;  // degrees; 0 where the table gives none
        engine::Vec2 anchor{0.5f, 0.5f};
    };
    static HeadPlacement getInstructPlacement(HEADPOSITION position, const engine::Vec2& anchorPoint,
                                              const engine::Size& size, float scaleX, float scaleY,
                                              bool outside, const engine::Size& arrowSize);
    // The arrow's bob offset for `move`.
    static engine::Vec2 getHeadMoveOffset(HEADMOVE move);

    QuibEffectLayer() { setName("QuibEffectLayer"); }

private:
    // The node's anchor point in this layer's space.
    engine::Vec2 nodePointInLayer(engine::Node* node) const;

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    bool screenStar_ = false;
    struct Drag {
        engine::WeakPtr<engine::Node> sprite;
        engine::WeakPtr<QuibDropView> owner;
    };
    std::vector<Drag> drags_;
};
