/*
 * Keeps the tree of nodes, their places in it and their drawing. Hierarchy edits run through
 * addChild and detachChild, which pair the reference counts and call onEnter and onExit as nodes
 * join or leave a running tree. Child order and the local matrix are worked out late, behind dirty
 * flags, when something reads them. Actions, schedules and listeners are held by the Director's
 * managers under the node's address, so cleanup has to take them out there.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"

namespace engine {

namespace {
// One counter serves all nodes, so arrivals stay comparable when a child changes parents.
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}
}  // namespace

Node* Node::create() { return createObject<Node>(); }

Node::Node() = default;

// Children that someone else still retains outlive this node, so their parent pointer is cleared
// before the reference is dropped. They get no onExit or cleanup from here.
Node::~Node() {
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForNode(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- hierarchy -------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before the insertion, so that the child's onEnter already sees its tag.
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

// The other overloads end here. A child that already has a parent, even this one, is taken out and
// appended as a new arrival, so it lands on top of its equals in z.
void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this) return;
    for (Node* p = this; p; p = p->parent_)
        if (p == child) return;  // would make a cycle
    // Must come before the detach, which releases the old parent's reference, perhaps the last
    // one.
    child->retain();
    // No cleanup on a move: the child's actions, schedules and listeners go with it.
    if (child->parent_) child->parent_->detachChild(child, false);
    child->localZ_ = localZOrder;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    children_.push_back(child);
    childrenDirty_ = true;
    // Last, so that onEnter finds the child fully linked. Under a node that is not running, the
    // child waits for that node's own onEnter.
    if (running_) child->onEnter();
}

void Node::detachChild(Node* child, bool doCleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keep the child alive while its onExit and cleanup run.
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    // onExit and cleanup may have added, removed or sorted children, which makes the first
    // iterator stale.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool doCleanup) {
    // The parent check turns null and other nodes' children into a no-op.
    if (child && child->parent_ == this) detachChild(child, doCleanup);
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    // removeChild erases from children_, so the loop needs a list of its own.
    std::vector<Node*> copy = children_;
    for (Node* child : copy) removeChild(child, doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, doCleanup);
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, doCleanup);
}

// Const because readers trigger it; the members it changes are mutable. Children given as (z,
// arrival) (0, 5), (-1, 7), (0, 3) end up as (-1, 7), (0, 3), (0, 5).
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// The reference is to the live list, which a later add, remove or sort changes; onEnter and onExit
// therefore copy it before calling out.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::getChildByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Node* at = this;
    while (true) {
        const size_t slash = path.find('/');
        // For "a/b" slash is 1, so this looks up "a" and then leaves "b". There slash is npos,
        // substr takes the whole rest, and that step is the result.
        Node* step = at->getChildByName(std::string(path.substr(0, slash)));
        if (!step || slash == std::string_view::npos) return step;
        at = step;
        path.remove_prefix(slash + 1);
    }
}

// A node's tag starts as -1, so asking for -1 finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under an earlier
// child wins over a direct child further on. The node itself is not tested.
Node* Node::findDescendant(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendant(name)) return found;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = localZOrder;
    // A fresh arrival even when z stays the same: the child moves behind its equals in the list
    // and is drawn over them.
    child->arrival_ = nextArrival();
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // The parent has to know, since its list must be sorted again.
        parent_->reorderChild(this, z);
    } else {
        localZ_ = z;
    }
}

Node* Node::getRoot() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// --- geometry --------------------------------------------------------------

void Node::markTransformDirty() { transformDirty_ = true; }

// Setters of anything the local matrix is built from must mark it dirty. Descendants need no mark,
// as world matrices are not cached.
void Node::setPosition(const Vec2& p) { position_ = p; markTransformDirty(); }
void Node::setAnchorPoint(const Vec2& a) { anchor_ = a; markTransformDirty(); }
void Node::setContentSize(const Size& s) { contentSize_ = s; markTransformDirty(); }
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; markTransformDirty(); }
void Node::setScaleX(float sx) { scaleX_ = sx; markTransformDirty(); }
void Node::setScaleY(float sy) { scaleY_ = sy; markTransformDirty(); }
void Node::setRotation(float degrees) { rotation_ = degrees; markTransformDirty(); }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

bool Node::hasZeroScaleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->scaleX_ == 0 || n->scaleY_ == 0) return true;
    return false;
}

// The rightmost factor acts first. With size 100x50, anchor (0.5, 0.5), scale 2, no rotation and
// position (10, 20), the corner (100, 50) goes to (50, 25), then (100, 50), then (110, 70).
const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        const Vec2 offset(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
        transform_ = AffineTransform::translation(position_.x, position_.y) *
                     AffineTransform::rotationDegrees(rotation_) *
                     AffineTransform::scaling(scaleX_, scaleY_) *
                     AffineTransform::translation(-offset.x, -offset.y);
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so it acts after the levels below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

// With size 100x50 and anchor (0.5, 0.5), the node's origin corner reads as (-50, -25) here.
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) -
           Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height));
}

// The position is already in the parent's space, so the parent converts it, not this node.
Vec2 Node::getWorldPosition() const { return parent_ ? parent_->convertToWorldSpace(position_) : position_; }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect({0, 0}, contentSize_));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyRect(Rect({0, 0}, contentSize_));
}

bool Node::hitTestWorld(const Vec2& world) const {
    // A zero scale has no inverse, so it is ruled out before the conversion. Visibility is not
    // looked at.
    if (contentSize_.width <= 0 || contentSize_.height <= 0 || hasZeroScaleInTree()) return false;
    // Tested in local space, so a rotated node is hit only within its real rectangle, not its
    // wider world box.
    return Rect({0, 0}, contentSize_).containsPoint(convertToNodeSpace(world));
}

// Signed, and blind to rotation: 0.5 under a parent of -2 gives -1.
float Node::getAccumulatedScaleX() const {
    float s = 1;
    for (const Node* n = this; n; n = n->parent_) s *= n->scaleX_;
    return s;
}

float Node::getAccumulatedScaleY() const {
    float s = 1;
    for (const Node* n = this; n; n = n->parent_) s *= n->scaleY_;
    return s;
}

// --- lifecycle -------------------------------------------------------------

void Node::onEnter() {
    RefPtr<Node> keep(this);
    // Set before the children are visited: a child added during the loop is entered by addChild
    // itself.
    running_ = true;
    std::vector<Node*> copy = getChildren();
    for (Node* child : copy) {
        RefPtr<Node> k(child);
        // A callback may have moved this child away or entered it already.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    RefPtr<Node> keep(this);
    // Cleared first, so that a child added by a callback from here on is not entered.
    running_ = false;
    std::vector<Node*> copy = getChildren();
    for (Node* child : copy) {
        RefPtr<Node> k(child);
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Leaves the running state and the tree links alone; detachChild calls it after onExit.
void Node::cleanup() {
    RefPtr<Node> keep(this);
    stopAllActions();
    unscheduleAll();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForNode(this);
    std::vector<Node*> copy = children_;
    for (Node* child : copy) {
        RefPtr<Node> k(child);
        child->cleanup();
    }
}

// --- actions and schedules ---------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(TickCallback callback, float interval, const std::string& key) {
    // The interval is passed as the delay too, which holds the first call back by one interval; -1
    // repeats without end.
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, -1, interval, key);
}

void Node::scheduleOnce(TickCallback callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call.
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, delay, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAll() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() {
    // The callback holds a bare this, so it must not outlive the node; the destructor unschedules
    // it. It shares the key space of schedule(), so "__update" is taken, and unscheduleAll stops
    // it too.
    Director::getInstance()->getScheduler()->schedule([this](float dt) { update(dt); }, this, 0, -1, 0,
                                                      "__update");
}

void Node::unscheduleUpdate() { unschedule("__update"); }

// --- drawing -----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) {
    if (!visible_) return;
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // Opacity 128 under a parent alpha of 0.5 gives about 0.25. The children get this product, not
    // the node's own byte.
    const float alpha = parentAlpha * (opacity_ / 255.0f);
    const std::vector<Node*>& kids = getChildren();
    size_t i = 0;
    // The list is sorted, so the negative z values come first. For z of -1, 0 and 2 this loop
    // draws one child, then the node draws itself, and i carries on with the other two.
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(renderer, world, alpha);
    draw(renderer, world, alpha);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world, alpha);
}

}  // namespace engine
