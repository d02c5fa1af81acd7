/*
 * Scrolls by moving one container child: the content offset is that child's position, and drags,
 * direct sets and glides all pass through clampOffset() and then applyOffset(), which moves the
 * node and reports through onOffsetChanged(). The range is worked out afresh from the view size
 * and the scaled container size, so nothing is cached that could go stale. A glide runs on a
 * scheduled callback and a drag is tied to one touch id; a new touch or a direct set ends the
 * glide.
 */
#include "engine/ScrollView.h"

#include <cmath>

#include "engine/Renderer.h"
#include "engine/ScrollViewDelegate.h"

namespace engine {

namespace {
const char* const kGlideKey = "__scroll_glide";
}  // namespace

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create() { return createObject<ScrollView>(); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createObject<ScrollView>(viewSize, container);
}

bool ScrollView::init() { return init(Size(200, 200), nullptr); }

bool ScrollView::init(const Size& viewSize, Node* container) {
    setViewSize(viewSize);
    if (!container) container = Node::create();
    if (!container) return false;
    setContainer(container);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    // The Node:: prefix matters: a plain call would reach the override below and size the
    // container instead of the view. During init() there is no container yet, so nothing is
    // clamped.
    Node::setContentSize(size);
    if (container_) applyOffset(clampOffset(getContentOffset()));
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    // Holds the new container through the removal of the old one, in case that drops a reference
    // to it.
    RefPtr<Node> keep(container);
    if (container_) removeChild(container_, true);
    container_ = container;
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(0, 0);
    addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    if (!container_) return;
    container_->setContentSize(size);
    // Smaller content narrows the range: in a view 200 high, content cut from 500 to 300 lifts an
    // offset of -300 to -100. The delegate is told even when the offset stays the same.
    applyOffset(clampOffset(getContentOffset()));
}

const Size& ScrollView::getContentSize() const {
    static const Size kNone;
    return container_ ? container_->getContentSize() : kNone;
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

// For a 200 x 200 view, content of 300 x 500 gives (-100, -300). Content of 100 x 150 gives (0,
// 50): y grows upward, so 50 + 150 puts its top edge on the view's top.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size& view = getViewSize();
    const Size& content = container_->getContentSize();
    const float w = content.width * container_->getScaleX();
    const float h = content.height * container_->getScaleY();
    // A narrow content sits at the left edge, a short one at the top.
    return Vec2(std::min(view.width - w, 0.0f), view.height - h);
}

Vec2 ScrollView::maxContainerOffset() const {
    if (!container_) return {};
    const Vec2 lo = minContainerOffset();
    // Meets the minimum when the content is short: with lo.y = 50 both ends are 50 and the content
    // cannot move vertically.
    return Vec2(0.0f, std::max(lo.y, 0.0f));
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(clampf(offset.x, lo.x, hi.x), clampf(offset.y, lo.y, hi.y));
}

void ScrollView::applyOffset(Vec2 offset) {
    if (!container_) return;
    container_->setPosition(offset);
    onOffsetChanged();
}

void ScrollView::onOffsetChanged() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kDefaultAnimationTime);
        return;
    }
    stopAnimatedScroll();
    applyOffset(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    if (!container_) return;
    // The negated test sends NaN down the direct path as well as zero and negative values, so
    // glide() never divides by them.
    if (!(duration > 0)) {
        setContentOffset(offset, false);
        return;
    }
    animFrom_ = getContentOffset();
    animTo_ = clampOffset(offset);
    animElapsed_ = 0;
    animDuration_ = duration;
    animating_ = true;
    schedule([this](float dt) { glide(dt); }, 0, kGlideKey);
}

void ScrollView::glide(float dt) {
    if (!animating_) return;
    // The delegate runs inside applyOffset() and may drop the last other reference to the view.
    RefPtr<Node> keep(this);
    animElapsed_ += dt;
    // A glide ends exactly on its target; the range may have shrunk meanwhile.
    const float t = animElapsed_ + 1e-6f >= animDuration_ ? 1.0f : animElapsed_ / animDuration_;
    Vec2 offset = t >= 1 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * t;
    // Stopped before the last offset is applied, so a new glide started from the delegate's
    // callback is not cancelled here.
    if (t >= 1) stopAnimatedScroll();
    applyOffset(clampOffset(offset));
}

void ScrollView::stopAnimatedScroll() {
    if (!animating_) return;
    animating_ = false;
    unschedule(kGlideKey);
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) abortTouch();
}

bool ScrollView::isTouchInside(Vec2 world) const { return hitTestWorld(world); }

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touch || !touchEnabled_ || !running_ || !isVisibleInTree()) return false;
    if (touchId_ >= 0 && touchId_ != touch->getId()) return false;  // one finger at a time
    if (!isTouchInside(touch->getLocation())) return false;
    // The finger catches gliding content; otherwise glide() would go on moving it against the
    // drag.
    stopAnimatedScroll();
    touchId_ = touch->getId();
    touchMoved_ = false;
    touchStart_ = lastTouch_ = touch->getLocation();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!touch || touch->getId() != touchId_ || !container_) return;
    RefPtr<Node> keep(this);
    const Vec2 location = touch->getLocation();
    Vec2 delta;
    if (!touchMoved_) {
        if (location.distance(touchStart_) <= touchSlop_) return;
        touchMoved_ = true;
        // The first scrolling step counts from the touch start, so the slop distance is not lost:
        // with a slop of 10, a move of 8 does nothing and a move to 12 scrolls by 12.
        delta = location - touchStart_;
    } else {
        delta = location - lastTouch_;
    }
    // Updated even if the clamp below swallows the step, so the content follows at once when the
    // finger turns back from an end.
    lastTouch_ = location;
    // A vector, not a point: the view's scale and rotation count but its position does not. In a
    // view drawn at twice its size, 20 pixels of travel become 10 units.
    Vec2 local = getWorldToNodeTransform().applyVector(delta);
    if (direction_ == Direction::Horizontal || direction_ == Direction::None) local.y = 0;
    if (direction_ == Direction::Vertical || direction_ == Direction::None) local.x = 0;
    if (local == Vec2()) return;
    const Vec2 next = clampOffset(getContentOffset() + local);
    if (next == getContentOffset()) return;
    applyOffset(next);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!touch || touch->getId() != touchId_) return;
    // touchMoved_ is kept, so the owner can still tell a tap from a scroll after the end.
    touchId_ = -1;
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (!touch || touch->getId() != touchId_) return;
    touchId_ = -1;
}

void ScrollView::abortTouch() { touchId_ = -1; }

void ScrollView::onExit() {
    // A touch id left behind would make onTouchBegan() refuse other fingers once the view runs
    // again.
    abortTouch();
    Node::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) {
    if (!visible_) return;
    if (!clipping_) {
        Node::visit(renderer, parentTransform, parentAlpha);
        return;
    }
    // Clip to the view's box on the target. Under a rotation this is the box
    // around the turned rectangle: no screen turns a list.
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // popClip() is reached only after a push that succeeded, which keeps the two paired; otherwise
    // the whole subtree is skipped.
    if (!renderer.pushClip(world.applyRect(Rect({0, 0}, getViewSize())))) return;
    Node::visit(renderer, parentTransform, parentAlpha);
    renderer.popClip();
}

}  // namespace engine
