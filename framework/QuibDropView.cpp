/*
 * Carries a sprite through one drag: onDropBegin builds it and hands it to the effect layer,
 * onDropMove places it at the touch, and onDropEnd calls onDropEndCallBack, which by default
 * starts a timed flight home. A drop node has to be set first; dropingView, dragOwner_ and streak
 * are the state that links the steps. The tag on the flight action tells a sprite still held from
 * one on its way back, and isDragUnderFinger reads it to guard moving, dropping and putting away.
 * The callback at the end of the flight does the final cleaning up.
 */
#include "framework/QuibDropView.h"

#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/MotionStreak.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibScreenManager.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kShadowName = "yingzi";

float smallScale() { return QuibScreenManager::getInstance()->getScreenSmallScale(); }

Vec2 toNodeSpace(Node* space, const Vec2& world) { return space ? space->convertToNodeSpace(world) : world; }

}  // namespace

// Matches on name and tag together, so several nodes under one parent can have their own shadows:
// for a node with tag 3, siblings named kShadowName with tag 3 change and those with tag 4 stay as
// they are.
void QuibDropView::setShadowsVisible(Node* node, bool visible) {
    Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    for (Node* sibling : parent->getChildren())
        if (sibling->getName() == kShadowName && sibling->getTag() == node->getTag()) sibling->setVisible(visible);
}

void QuibDropView::removeStreak() {
    if (engine::MotionStreak* old = streak.get()) old->removeFromParent();
    streak.reset();
}

void QuibDropView::onDropEndCallBack(engine::Touch*) { onRemoveDropView(0); }

void QuibDropView::onDropBegin(engine::Touch* touch, const std::string& file, bool nodeVisible, bool withStreak) {
    Node* node = getDropNode();
    if (!touch || !node) return;
    // Made before the node is touched, so a drag that cannot start leaves it shown.
    Sprite* sprite = nullptr;
    if (!file.empty()) {
        sprite = Sprite::create(file);
    } else if (auto* picture = dynamic_cast<Sprite*>(node); picture && picture->getTexture()) {
        sprite = Sprite::createWithTexture(picture->getTexture(), picture->getTextureRect());
    }
    if (!sprite) return;

    // A drag still under the finger is put away now; one flying back finishes itself.
    putAwayDragUnderFinger();

    // This has to follow the put-away above: when the same node is picked up twice, putting away
    // the first drag shows it, which would undo a hide done earlier.
    node->setVisible(nodeVisible);
    if (!nodeVisible) setShadowsVisible(node, false);

    QuibEffectLayer* effects = QuibEffectLayer::getInstance();
    setDropingView(sprite);
    // Kept apart from the drop node, which setDropNode may change during the drag; putting the
    // drag away must show the node it began with.
    dragOwner_ = node;
    effects->addDropView(sprite, this, kDropViewZOrder);
    sprite->setScale(smallScale());
    sprite->setPosition(effects->convertToNodeSpace(touch->getLocation()));

    removeStreak();
    if (withStreak) {
        engine::MotionStreak* trail =
            engine::MotionStreak::create(1.0f, 1.0f, 10 * smallScale(), engine::Color3B::WHITE, "common/streak.png");
        if (trail) {
            trail->setPosition(sprite->getPosition());
            effects->addChild(trail);
            streak = trail;
        }
    }
}

void QuibDropView::onExit() {
    // No drag under the finger outlives its view: nothing would ever end it. It is
    // put away as a new drag would put it; a fly-back already running finishes itself.
    putAwayDragUnderFinger();
    removeStreak();
    QuibBaseView::onExit();
}

bool QuibDropView::isDragUnderFinger() const {
    Sprite* sprite = getDropingView();
    return sprite && !sprite->getActionByTag(kFlyBackActionTag);
}

void QuibDropView::putAwayDragUnderFinger() {
    if (!isDragUnderFinger()) return;
    Sprite* old = getDropingView();
    old->removeFromParent();
    setDropingView(nullptr);
    if (Node* owner = dragOwner_.get()) {
        owner->setVisible(true);
        setShadowsVisible(owner, true);
    }
}

void QuibDropView::onDropMove(engine::Touch* touch) {
    if (!touch || !isDragUnderFinger()) return;
    Sprite* sprite = getDropingView();
    sprite->setPosition(toNodeSpace(sprite->getParent(), touch->getLocation()));
    if (engine::MotionStreak* trail = streak.get()) trail->setPosition(sprite->getPosition());
}

void QuibDropView::onDropEnd(engine::Touch* touch) {
    // The callback is virtual and may release the last reference to this view; this one keeps the
    // fields valid for removeStreak.
    engine::RefPtr<Node> keep(this);
    onDropEndCallBack(touch);
    removeStreak();
}

void QuibDropView::onRemoveDropView(DROP_NODE_VISIBLE visible) {
    // A second call during the flight stops here, so the sprite does not get two flights at once.
    if (!isDragUnderFinger()) return;
    Sprite* sprite = getDropingView();
    Node* node = getDropNode();
    if (!node) {
        // Nothing to fly back to (its layout has gone): the drag simply ends.
        setDropingView(nullptr);
        sprite->removeFromParent();
        return;
    }

    // The target is fixed here, so a node that moves during the flight does not draw the sprite
    // after it.
    const Vec2 target = toNodeSpace(sprite->getParent(), node->getWorldPosition());
    // The callback knows only its own sprite and node; the view may be gone by then.
    engine::WeakPtr<QuibDropView> self(this);
    engine::WeakPtr<Node> ownNode(node);
    auto arrive = [self, ownNode, visible](Node* moved) {
        QuibDropView* view = self.get();
        Node* home = ownNode.get();
        // Compared before the field is cleared below. False means that the view has gone or no
        // longer names this sprite, and then its field must stay untouched.
        const bool stillCurrent = view && view->getDropingView() == moved;
        if (stillCurrent) view->setDropingView(nullptr);
        moved->removeFromParent();
        if (home) {
            // The same node picked up again during the flight stays hidden under the finger.
            const bool draggedAgain =
                view && !stillCurrent && view->getDropingView() && view->dragOwner_.get() == home;
            if (visible == 0 && !draggedAgain) {
                home->setVisible(true);
                setShadowsVisible(home, true);
            } else if (visible == 1) {
                home->setVisible(false);
            }
        }
        // Runs last because it relies on the field cleared above. The drop node is forgotten only
        // when no other drag is using the view, and it then has to be set again before the next
        // onDropBegin.
        if (view && home && view->getDropNode() == home && !view->getDropingView()) view->setDropNode(nullptr);
    };
    engine::Action* fly = engine::Sequence::create(engine::MoveTo::create(kFlyBackSeconds, target),
                                                   engine::CallFuncN::create(arrive));
    // Without this tag the sprite would still count as held, and onDropMove would keep pulling it
    // to the finger during the flight.
    fly->setTag(kFlyBackActionTag);
    sprite->runAction(fly);
}

Sprite* QuibDropView::cloneSprite(Sprite* source) {
    if (!source) return nullptr;
    Sprite* copy = source->getTexture() ? Sprite::createWithTexture(source->getTexture(), source->getTextureRect())
                                        : Sprite::create();
    if (!copy) return nullptr;
    copy->setRotation(source->getRotation());
    copy->setFlippedX(source->isFlippedX());
    copy->setFlippedY(source->isFlippedY());
    copy->setAnchorPoint(source->getAnchorPoint());
    copy->setScale(source->getScaleX(), source->getScaleY());
    // A lone child is not copied: a source with one child gives a copy with none.
    if (source->getChildrenCount() < 2) return copy;
    for (Node* child : std::vector<Node*>(source->getChildren())) {
        auto* picture = dynamic_cast<Sprite*>(child);
        // A child that is not a textured sprite becomes an empty sprite that still carries its
        // name and transform.
        Sprite* part = picture && picture->getTexture()
                           ? Sprite::createWithTexture(picture->getTexture(), picture->getTextureRect())
                           : Sprite::create();
        if (!part) continue;
        part->setName(child->getName());
        part->setRotation(child->getRotation());
        part->setPosition(child->getPosition());
        part->setScale(child->getScale());
        part->setAnchorPoint(child->getAnchorPoint());
        part->setVisible(child->isVisible());
        if (picture) part->setFlippedX(picture->isFlippedX());
        copy->addChild(part);
    }
    return copy;
}

Node* QuibDropView::getYingZi(Node* node) {
    Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return nullptr;
    for (Node* sibling : parent->getChildren())
        if (sibling->getName() == kShadowName && sibling->getTag() == node->getTag()) return sibling;
    return nullptr;
}
