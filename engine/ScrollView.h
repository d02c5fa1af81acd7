#pragma once
// A window onto a larger content. The content lives in a container node (a child
// of the view) that moves under the view's rectangle (0, 0)-(view size); what
// falls outside the rectangle is clipped away when drawn.
//
// Sizes: as a Node the view's own content size is the view size (hit tests and
// bounding boxes use it). setContentSize/getContentSize called on a ScrollView
// speak of the content instead, i.e. of the container's size.
//
// The content offset is the container's position. It always stays between
// minContainerOffset() and maxContainerOffset(): there is no bounce, dragging
// past an end stops at the end.
//
// Touches: the view has no listener of its own. The owner forwards began,
// moved, ended and cancelled; the view claims a began only inside its rectangle
// while it runs and it and its ancestors are visible. One finger at a time.
//
// The delegate is not owned and must outlive the view (or be cleared first).

#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class ScrollViewDelegate;

class ScrollView : public Node {
public:
    enum class Direction { None, Horizontal, Vertical, Both };

    static ScrollView* create();
    // A null container gets a plain node of its own.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);
    const char* getKind() const override { return "ScrollView"; }

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    // The node that holds the content; add content to it.
    Node* getContainer() const { return container_; }
    // Replaces the container (the old one leaves the view).
    void setContainer(Node* container);

    // Content size = the container's size; the offset is clamped again.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    Vec2 getContentOffset() const;
    // Clamped to the offset range. Animated: glides there in kDefaultAnimationTime.
    void setContentOffset(Vec2 offset, bool animated = false);
    // Glides linearly to the (clamped) offset; a duration <= 0 sets it at once.
    void setContentOffsetInDuration(Vec2 offset, float duration);
    // Stops a glide where it is.
    void stopAnimatedScroll();
    bool isAnimatingScroll() const { return animating_; }

    // Smallest offset: view - content on both axes (scaled content). When the
    // content is smaller than the view, it stays at the view's left edge and top.
    Vec2 minContainerOffset() const;
    // Largest offset: (0, 0), or the top-pinned y when the content is shorter.
    Vec2 maxContainerOffset() const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    void setClippingToBounds(bool clip) { clipping_ = clip; }
    bool isClippingToBounds() const { return clipping_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Window pixels a finger may travel before the touch counts as a scroll.
    void setTouchSlop(float pixels) { touchSlop_ = pixels; }
    float getTouchSlop() const { return touchSlop_; }

    // --- touches forwarded by the owner ------------------------------------
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // Ends the current touch at once, with no tap and no further scrolling.
    virtual void abortTouch();
    // A finger is down on the view.
    bool isTouching() const { return touchId_ >= 0; }
    // The current (or last) touch went beyond the slop: it is a scroll, not a tap.
    bool isTouchMoved() const { return touchMoved_; }
    // World point inside the view's rectangle.
    bool isTouchInside(Vec2 world) const;

    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) override;
    void onExit() override;

    static constexpr float kDefaultAnimationTime = 0.15f;
    static constexpr float kDefaultTouchSlop = 10.0f;

    ScrollView();

protected:
    // Called after each change of the offset; tables update their cells here.
    virtual void onOffsetChanged();
    // The offset clamped into the allowed range.
    Vec2 clampOffset(Vec2 offset) const;
    void applyOffset(Vec2 offset);
    void glide(float dt);

    Node* container_ = nullptr;  // a child of the view
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Both;
    bool clipping_ = true;
    bool touchEnabled_ = true;
    float touchSlop_ = kDefaultTouchSlop;

    int touchId_ = -1;
    bool touchMoved_ = false;
    Vec2 touchStart_;
    Vec2 lastTouch_;

    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0, animDuration_ = 0;
};

}  // namespace engine
