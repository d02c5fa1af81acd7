/*
 * Gives views their touch listener, paced sounds, hit tests, backdrop, tint and hints. Entering
 * the scene registers a listener that calls the virtual touch handlers and schedules a repeating
 * tick, which leaving unschedules. The tick only counts, and onPlayEffect spends that count. Both
 * hit tests pass the same guards and then compare in the space of the node's parent. MoveHint and
 * JumpHint share one weakly held sprite, which is made again once the old one has died.
 */
#include "framework/QuibBaseView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/StepOpacity.h"

using engine::Director;
using engine::Node;
using engine::Vec2;

namespace {
// The name under which the tick is scheduled, so that onExit stops this one and no other schedule
// of the view.
const char* const kEffectTickKey = "updateEffect";
}  // namespace

bool QuibBaseView::init() {
    if (!Node::init()) return false;
    onRun();
    return true;
}

engine::EventListenerTouchOneByOne* QuibBaseView::createTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // A fixed-priority listener is paused with its view's subtree (a screen that is leaving).
    listener->setOwnerNode(this);
    // Through the virtuals, so that a subclass's overrides get the events. A
    // popup that closes itself in a handler stays alive until the handler returns.
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        engine::RefPtr<Node> keep(this);
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
        engine::RefPtr<Node> keep(this);
        onTouchMoved(t, e);
    };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        engine::RefPtr<Node> keep(this);
        onTouchEnded(t, e);
    };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        engine::RefPtr<Node> keep(this);
        onTouchCancelled(t, e);
    };
    return listener;
}

void QuibBaseView::addFixedPriorityListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& slot,
                                            int priority) {
    // The old listener must go before the slot is overwritten; otherwise it would stay registered
    // with nothing left here to remove it by.
    removeFixedPriorityListener(slot);
    slot = createTouchListener();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(slot.get(), priority);
}

void QuibBaseView::removeFixedPriorityListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& slot) {
    if (!slot) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(slot.get());
    slot.reset();
}

int QuibBaseView::fixedPriorityOf(const engine::RefPtr<engine::EventListenerTouchOneByOne>& slot) {
    // A listener that is held but not registered also reads as 0.
    return slot && slot->isRegistered() ? slot->getFixedPriority() : 0;
}

void QuibBaseView::onEnter() {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The weak field may read null here, when the listener has already gone with the node's
    // cleanup; then there is nothing to remove.
    if (engine::EventListener* old = sceneListener_.get(); old && old->isRegistered())
        dispatcher->removeEventListener(old);
    engine::EventListenerTouchOneByOne* listener = createTouchListener();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    sceneListener_ = listener;
    schedule([this](float dt) { updateEffect(dt); }, kEffectTickSeconds, kEffectTickKey);
    Node::onEnter();
}

void QuibBaseView::onExit() {
    unschedule(kEffectTickKey);
    Node::onExit();
}

void QuibBaseView::updateEffect(float) { ++effectTicks; }

void QuibBaseView::onRun() {}

bool QuibBaseView::onTouchBegan(engine::Touch*, engine::Event*) { return false; }

void QuibBaseView::onTouchMoved(engine::Touch*, engine::Event*) {}

void QuibBaseView::onTouchEnded(engine::Touch*, engine::Event*) {}

void QuibBaseView::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }

void QuibBaseView::onPlayEffect(const std::string& name) {
    // An early request is dropped, not queued. At 9 ticks the call does nothing; at 10 (10 x 0.05
    // s = 0.5 s) it plays and the count starts again from 0.
    if (effectTicks < kEffectTicksPerSound) return;
    effectTicks = 0;
    QuibSoundManager::getInstance()->onPlayEffect(name);
}

// --- hit tests -------------------------------------------------------------------

bool QuibBaseView::passesHitGuards(Node* node) const {
    // The null test has to stay first, because the tests after it read the node.
    if (!node || !node->isVisible() || node->getOpacity() == kOpacityGone) return false;
    if (!QuibScreenManager::getInstance()->getScreenNodeVisible(node)) return false;
    // A node squashed to nothing is drawn nowhere, and its parent space cannot be inverted.
    return !node->hasZeroScaleInTree();
}

// A node's bounding box is given in its parent's coordinates, so the point has to be brought there
// before the two can be compared. Without a parent the point is used as it is.
Vec2 QuibBaseView::toParentSpace(Node* node, const Vec2& point) const {
    Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(point) : point;
}

bool QuibBaseView::getIsClickNode(Node* node, const Vec2& point) {
    if (!passesHitGuards(node)) return false;
    return node->getBoundingBox().containsPoint(toParentSpace(node, point));
}

bool QuibBaseView::getIsClickNodeRect(Node* node, const Vec2& point, float size) {
    if (!passesHitGuards(node)) return false;
    const Vec2 p = toParentSpace(node, point);
    // The point is the centre of the square, not its corner: point (100, 50) with size 20 gives
    // the square from (90, 40) to (110, 60).
    const engine::Rect square(p.x - size / 2, p.y - size / 2, size, size);
    return node->getBoundingBox().intersectsRect(square);
}

// --- backdrop and tint -------------------------------------------------------------

void QuibBaseView::addGrayLayer() {
    engine::Sprite* gray = engine::Sprite::create("common/hui.png");
    if (!gray) return;
    addChild(gray);
    const engine::Size win = Director::getInstance()->getWinSize();
    const engine::Size picture = gray->getContentSize();
    gray->setPosition(win.width / 2, win.height / 2);
    // Each axis has its own scale, so the picture is stretched without keeping its proportions: 64
    // x 64 in a 1280 x 720 window gives 20 and 11.25. The test keeps an empty picture from
    // dividing by zero.
    if (picture.width > 0 && picture.height > 0)
        gray->setScale(win.width / picture.width, win.height / picture.height);
}

void QuibBaseView::changeGRAYNodeToWhite(Node* node) {
    if (!node) return;
    auto tint = [](Node* n) {
        n->setColor(engine::Color3B::GRAY);
        n->runAction(engine::TintTo::create(0.5f, engine::Color3B::WHITE));
    };
    tint(node);
    // The loop walks a copy of the child list, so it does not depend on the node's own list
    // staying unchanged meanwhile.
    for (Node* child : std::vector<Node*>(node->getChildren())) tint(child);
}

// --- hints -------------------------------------------------------------------------

engine::Animation* QuibBaseView::createAnimation() {
    std::vector<std::string> files;
    // Gives the two frames common/tishi1_gongju.png and common/tishi2_gongju.png, in that order.
    for (int i = 1; i <= 2; ++i) files.push_back("common/tishi" + std::to_string(i) + "_gongju.png");
    engine::Animation* animation = engine::Animation::create(files, 0.2f, 3);
    if (animation) animation->setRestoreOriginalFrame(true);
    return animation;
}

void QuibBaseView::ClickHint(Node* node) {
    if (!node) return;
    node->setVisible(true);
    node->setOpacity(255);
    // Ends the animation of an earlier call, which would otherwise run alongside the new one. It
    // also ends every other action on the node, so do not call this on a node whose own movement
    // must go on.
    node->stopAllActions();
    if (engine::Animation* animation = createAnimation())
        node->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void QuibBaseView::MoveHint(Node* from, Node* to) {
    // A target at opacity 0 gets no hint, and a hint already on screen is then left as it is.
    if (!from || !to || to->getOpacity() == 0) return;
    Node* hint = hintSprite.get();
    if (!hint) {
        hint = engine::Sprite::create("common/head.png");
        if (!hint) return;
        hint->setName("head");
        addChild(hint);
        // Only a weak handle is kept; addChild has already given the sprite to the tree.
        hintSprite = hint;
    }
    // Starts on the node the finger last took; with none, on the tool itself.
    Node* start = getClickNode() ? getClickNode() : from;
    hint->setPosition(start->getPosition());
    hint->setVisible(true);
    hint->setOpacity(255);
    hint->stopAllActions();
    // One round takes 1.5 s: a 0.5 s glide to the target, then hidden, put back on `from`, a 1 s
    // wait and shown again. The first round may begin at the click node, but later ones begin at
    // `from`.
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(0.5f, to->getWorldPosition()), engine::Hide::create(),
        engine::Place::create(from->getPosition()), engine::DelayTime::create(1.0f), engine::Show::create())));
}

void QuibBaseView::DeleMoveHint(Node*, Node*) {}

// Removes the shared sprite from whatever parent it has, so it serves a hint from MoveHint (on
// this view) and one from JumpHint (on the effect layer) alike. With no living hint it does
// nothing.
void QuibBaseView::DeleHint() {
    Node* hint = hintSprite.get();
    if (!hint) return;
    hint->stopAllActions();
    hint->removeFromParent();
    hintSprite.reset();
}

void QuibBaseView::JumpHint(Node* node) {
    if (!node || !node->getParent()) return;
    Node* hint = hintSprite.get();
    if (!hint) {
        // On the effect layer, so the arrow is never covered by a screen or popup.
        hint = engine::Sprite::create("common/jiantou.png");
        if (!hint) return;
        hint->setName("head");
        QuibEffectLayer::getInstance()->addChild(hint);
        hint->setPosition(node->getWorldPosition());
        hintSprite = hint;
    }
    hint->setVisible(true);
    hint->setOpacity(255);
    hint->stopAllActions();
    // The jump has no displacement, so the sprite hops 30 up and lands where it began; repeating
    // it does not make the hint drift.
    hint->runAction(engine::RepeatForever::create(engine::JumpBy::create(0.5f, Vec2(0, 0), 30, 1)));
}
