#pragma once
// A view that drags things: the drop node (a tool on a shelf, an icon in a list)
// stays where it is, usually hidden, while a separate sprite ("drop_view" on the
// effect layer) follows the finger. When the finger lifts the sprite flies back to
// the drop node, which shows again. Stages, lists and tool shelves derive from it.
//
//   setDropNode(tool);                     // name what is dragged
//   onDropBegin(touch, "", false, false);  // the sprite appears under the finger
//   onDropMove(touch);                     // ... follows it
//   onDropEnd(touch);                      // ... and flies back (0.3 s)
//
// Ownership: the effect layer owns the dragged sprite and the streak; the view's
// fields are weak, so they read as null once the layer has dropped them (the scene
// switch empties it). The drop node belongs to its layout and is held weakly too.
//
// Each fly-back finishes only its own drag: it removes the sprite it moved, shows
// the node it belongs to and clears the view's fields only while they still name
// that sprite and node, so a new drag started during a fly-back is left alone and
// no "drop_view" (whose presence makes the effect layer swallow every touch) is
// ever left behind.

#include <string>

#include "engine/MotionStreak.h"
#include "engine/Sprite.h"
#include "framework/QuibBaseView.h"

// What a fly-back does to its drop node when the sprite arrives: 0 shows it again
// with its shadows, 1 hides it, anything else leaves it as it is.
using DROP_NODE_VISIBLE = int;

class QuibDropView : public QuibBaseView {
public:
    // --- virtual operations, in slot order (after QuibBaseView's) --------------
    // What a drop does; flies the sprite back and shows the drop node.
    virtual void onDropEndCallBack(engine::Touch* touch);
    virtual engine::Node* getDropNode() const { return dropNode.get(); }
    virtual void setDropNode(engine::Node* node) { dropNode = node; }
    virtual engine::Sprite* getDropingView() const { return dropingView.get(); }
    virtual void setDropingView(engine::Sprite* sprite) { dropingView = sprite; }

    // Shows the drag at the touch: the drop node (and its shadows, when hidden) get
    // `nodeVisible`; the sprite is `file`, or the drop node's own texture when `file`
    // is empty; it is drawn at the design-to-window scale whatever the node's scale.
    // Starts nothing without a drop node, or with an empty file on a drop node that
    // is not a textured sprite. A drag still under the finger (not flying back) is
    // put away at once: its sprite goes and its node shows again.
    void onDropBegin(engine::Touch* touch, const std::string& file, bool nodeVisible, bool withStreak);
    // The sprite (and the streak) follow the finger; a sprite flying back is left to fly.
    void onDropMove(engine::Touch* touch);
    // onDropEndCallBack, then the streak goes.
    void onDropEnd(engine::Touch* touch);
    // Flies the dragged sprite back to the drop node in 0.3 s, then removes it and
    // treats the node by `visible`. Nothing without a dragged sprite or while it is
    // already flying back; a drop node that has gone ends the drag at once.
    void onRemoveDropView(DROP_NODE_VISIBLE visible);

    // A copy of the sprite's texture, rotation, flips, anchor and scales; with two or
    // more children, each is copied one level deep as a sprite of its texture.
    engine::Sprite* cloneSprite(engine::Sprite* sprite);
    // The node's shadow: the first sibling named "yingzi" with the node's tag, or null.
    engine::Node* getYingZi(engine::Node* node);

    // A view that leaves the scene takes its dragged sprite and streak with it.
    void onExit() override;

    static constexpr int kDropViewZOrder = 100;
    static constexpr float kFlyBackSeconds = 0.3f;
    // Tag of the fly-back on the dragged sprite.
    static constexpr int kFlyBackActionTag = 0xd0b;

protected:
    QuibDropView() = default;
    ~QuibDropView() override = default;

    // A dragged sprite is under the finger (there is one and it is not flying back).
    bool isDragUnderFinger() const;

    engine::WeakPtr<engine::MotionStreak> streak;
    engine::WeakPtr<engine::Node> dropNode;
    engine::WeakPtr<engine::Sprite> dropingView;

private:
    // Shows or hides the "yingzi" siblings that carry the node's tag.
    static void setShadowsVisible(engine::Node* node, bool visible);
    void removeStreak();
    // Removes a dragged sprite that is not flying back and shows its node again.
    void putAwayDragUnderFinger();
    // The node the dragged sprite stands for (the drop node when the drag began).
    engine::WeakPtr<engine::Node> dragOwner_;
};
