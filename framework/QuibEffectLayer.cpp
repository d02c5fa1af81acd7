/*
 * Shows dragged sprites, short-lived stars, particles and the hint arrow and hands as children of
 * one layer, and claims touches while a drag is live. onEnter starts a repeating tick and a touch
 * listener, and onExit takes both down. The tick makes stars while their flag is on; the listener
 * asks hasLiveDrag, which reads the sprite and owner pairs recorded by addDropView. Hints carry
 * fixed names by which the remove methods find them. A hint placed by a node reads its position
 * once, so it does not follow a node that moves later.
 */
#include "framework/QuibEffectLayer.h"

#include <climits>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "framework/LayerSingleton.h"
#include "framework/QuibDropView.h"
#include "framework/QuibScreenManager.h"

using engine::Director;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {
const char* const kTickKey = "QuibEffectLayer.update";
const char* const kDropViewName = "drop_view";

float smallScale() { return QuibScreenManager::getInstance()->getScreenSmallScale(); }
}  // namespace

QuibEffectLayer* QuibEffectLayer::getInstance() { return LayerSingleton<QuibEffectLayer>::get(); }

void QuibEffectLayer::destroyInstance() { LayerSingleton<QuibEffectLayer>::destroy(); }

// ---- lifecycle -------------------------------------------------------------------

void QuibEffectLayer::onEnter() {
    Layer::onEnter();
    // Every 0.1 s from the first frame on.
    Director::getInstance()->getScheduler()->schedule([this](float dt) { update(dt); }, this, kTickSeconds, -1, 0,
                                                      kTickKey);
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Entering again without an exit in between would otherwise leave two listeners registered.
    if (touchListener_) dispatcher->removeEventListener(touchListener_.get());
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    if (!touchListener_) return;
    touchListener_->setSwallowTouches(true);
    // The return value decides: true claims the touch and, with swallowing on, keeps it from the
    // listeners after this one; false lets it pass on to them.
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener_->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touchListener_->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    touchListener_->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    dispatcher->addEventListenerWithFixedPriority(touchListener_.get(), kTouchPriority);
}

// The tick and the touch callback hold a bare pointer to this layer, so neither may outlast it;
// entering again sets both up anew.
void QuibEffectLayer::onExit() {
    if (touchListener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
        touchListener_.reset();
    }
    unschedule(kTickKey);
    Layer::onExit();
}

void QuibEffectLayer::update(float) {
    if (getIsScreenStar()) addScreenStar();
}

bool QuibEffectLayer::onTouchBegan(engine::Touch*, engine::Event*) { return hasLiveDrag(); }

// ---- dragged sprites ----------------------------------------------------------------

void QuibEffectLayer::addDropView(engine::Sprite* sprite, QuibDropView* owner, int zOrder) {
    if (!sprite) return;
    // Pairs whose sprite or owner has gone are dropped at each new drag, which keeps the list from
    // growing over a long run.
    std::erase_if(drags_, [](const Drag& d) { return d.sprite.expired() || d.owner.expired(); });
    addChild(sprite, zOrder, kDropViewName);
    drags_.push_back({sprite, owner});
}

// A sprite flying back still blocks touches, as QuibDropView clears its field only on arrival. A
// sprite whose owner has since begun another drag no longer counts, though the new one does.
bool QuibEffectLayer::hasLiveDrag() const {
    for (const Drag& d : drags_) {
        Node* sprite = d.sprite.get();
        QuibDropView* owner = d.owner.get();
        if (sprite && owner && sprite->getParent() == this && sprite->getName() == kDropViewName &&
            owner->isRunning() && owner->getDropingView() == sprite)
            return true;
    }
    return false;
}

// Goes by name instead of through the recorded pairs, because addDropView may already have
// forgotten a pair whose owner is gone while its sprite is still on the layer.
void QuibEffectLayer::removeDropViews() {
    while (Node* sprite = getChildByName(kDropViewName)) sprite->removeFromParent();
    drags_.clear();
}

// ---- stars and particles -----------------------------------------------------------

void QuibEffectLayer::addScreenStar() {
    Director* director = Director::getInstance();
    const Size win = director->getWinSize();
    const int width = int(win.width);
    const int height = int(win.height);
    // No place to put a star (and nothing to take a remainder by).
    if (width < 1 || height < 1) return;
    const float big = QuibScreenManager::getInstance()->getScreenBigScale();
    for (int i = 0; i < kStarsPerTick; ++i) {
        engine::Sprite* star = engine::Sprite::create("xingxing.png");
        if (!star) return;
        addChild(star, 0);
        star->setScale(0);
        const int x = director->randomInt(0, INT_MAX) % width;
        const int y = director->randomInt(0, INT_MAX) % height;
        star->setPosition(float(x), float(y));
        // Ten steps from 0.0 to 0.9, times the big scale: a remainder of 7 with a scale of 1.5
        // gives 1.05. A remainder of 0 gives a star that is never seen.
        const float size = float(director->randomInt(0, INT_MAX) % 10) / 10.0f * big;
        // A star lives 0.3 + 0.5 + 0.3 = 1.1 s, so about eleven ticks' worth are on the layer at
        // once. Without the closing RemoveSelf, faded stars would pile up.
        star->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, size),
                                                 engine::RotateTo::create(0.5f, 20),
                                                 engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()));
    }
}

// The point is in this layer's space. The layer takes the particle as its child; the caller gets a
// pointer for further changes, or null when the file gives no particle.
Node* QuibEffectLayer::addParticle(const std::string& file, const Vec2& point) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    if (!particle) return nullptr;
    particle->setPosition(point);
    particle->setScale(smallScale());
    addChild(particle, 0);
    return particle;
}

Node* QuibEffectLayer::addParticle(const std::string& file, Node* node) {
    if (!node) return nullptr;
    return addParticle(file, node->getWorldPosition());
}

// ---- the arrow ----------------------------------------------------------------------

Vec2 QuibEffectLayer::nodePointInLayer(Node* node) const { return convertToNodeSpace(node->getWorldPosition()); }

// Treats p as the centre of the node and steps out by half its scaled size. A 100 by 60 node at
// (200, 150) with both scales 0.5 has halves 25 and 15, so HEAD_TOPRIGHT gives (225, 165) and
// HEAD_TOPLEFT (175, 165). With outside set and a 40 by 40 arrow, HEAD_TOPLEFT moves on to (155,
// 185).
QuibEffectLayer::HeadPlacement QuibEffectLayer::getInstructPlacement(HEADPOSITION position, const Vec2& p,
                                                                     const Size& size, float sx, float sy,
                                                                     bool outside, const Size& arrowSize) {
    HeadPlacement place;
    const float halfW = sx * size.width / 2;
    const float halfH = sy * size.height / 2;
    place.placed = true;
    switch (position) {
        case HEAD_TOPLEFT:
            place.rotation = -40;
            place.position = Vec2(p.x - halfW, p.y + halfH);
            if (outside)
                place.position = Vec2(place.position.x - arrowSize.width * 0.5f,
                                      place.position.y + arrowSize.height * 0.5f);
            break;
        case HEAD_BOTTOMLEFT:
            place.rotation = -140;
            place.position = Vec2(p.x - halfW, p.y - halfH);
            break;
        case HEAD_TOPRIGHT:
            place.rotation = 40;
            place.position = Vec2(p.x + halfW, p.y + halfH);
            break;
        case HEAD_BOTTOMRIGHT:
            place.rotation = 140;
            place.position = Vec2(p.x + halfW, p.y - halfH);
            break;
        case HEAD_CENTER: place.position = p; break;
        case HEAD_TOP:
            // Standing on the node.
            place.anchor = Vec2(0.5f, 0);
            place.position = Vec2(p.x, p.y + halfH);
            break;
        case HEAD_BOTTOM:
            place.rotation = 180;
            place.position = Vec2(p.x, p.y - halfH);
            break;
        // HEAD_RIGHT, for one, ends here; addInstructHead then leaves the arrow's rotation, anchor
        // and position as they were on creation.
        default: place.placed = false; break;
    }
    return place;
}

// The offset is where the arrow starts, relative to its resting place, not where it heads:
// MOVE_DOWN starts it 30 below and it glides up. Values without a case give a still arrow.
Vec2 QuibEffectLayer::getHeadMoveOffset(HEADMOVE move) {
    switch (move) {
        case MOVE_DOWN: return {0, -30};
        case MOVE_UP: return {0, 30};
        case MOVE_RIGHTDOWN: return {30, -30};
        case MOVE_RIGHTUP: return {30, 30};
        case MOVE_LEFTDOWN: return {-30, -30};
        case MOVE_LEFTUP: return {-30, 30};
        default: return {0, 0};
    }
}

void QuibEffectLayer::addInstructHead(Node* node, HEADPOSITION position, HEADMOVE move, bool outside) {
    // Comes before the null check, so a call with a null node just clears the arrow.
    removeInstructHead();
    if (!node) return;
    engine::Sprite* arrow = engine::Sprite::create("jiantou.png");
    if (!arrow) return;
    arrow->setName("instruct_head");
    arrow->setScale(smallScale() * 0.5f);
    addChild(arrow, kHeadZOrder);

    QuibScreenManager* screens = QuibScreenManager::getInstance();
    const Size arrowSize(arrow->getContentSize().width * arrow->getScaleX(),
                         arrow->getContentSize().height * arrow->getScaleY());
    const HeadPlacement place =
        getInstructPlacement(position, nodePointInLayer(node), node->getContentSize(), screens->getScreenNodeScaleX(node),
                             screens->getScreenNodeScaleY(node), outside, arrowSize);
    if (place.placed) {
        arrow->setRotation(place.rotation);
        arrow->setAnchorPoint(place.anchor);
        arrow->setPosition(place.position);
    }
    // Read after placing, since each bob ends here: with home (100, 200) and MOVE_RIGHTUP, the
    // arrow jumps to (130, 230), slides back in 1 s and repeats.
    const Vec2 home = arrow->getPosition();
    const Vec2 bob = getHeadMoveOffset(move);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Place::create(Vec2(home.x + bob.x, home.y + bob.y)), engine::MoveTo::create(1.0f, home))));
}

void QuibEffectLayer::removeInstructHead() { removeChildByName("instruct_head", true); }

// ---- the hands -----------------------------------------------------------------------

void QuibEffectLayer::addClickHead(Node* node, HEADPOSITION position) {
    removeClickHead();
    if (!node) return;
    engine::Sprite* hand = engine::Sprite::create("tishi1_gongju.png");
    if (!hand) return;
    hand->setName("click_head");
    addChild(hand, kHeadZOrder);
    hand->setScale(smallScale());
    hand->setAnchorPoint(Vec2(0.25f, 0.7f));

    QuibScreenManager* screens = QuibScreenManager::getInstance();
    const Vec2 p = nodePointInLayer(node);
    const Size size = node->getContentSize();
    const Vec2 anchor = node->getAnchorPoint();
    const float sx = screens->getScreenNodeScaleX(node);
    const float sy = screens->getScreenNodeScaleY(node);
    // p is the node's anchor point, so the anchor's share is taken off to reach the edge: width
    // 100, anchor 0.5 and scale 0.5 put the hand 25 to the right. The centre case works alike and
    // gives no shift for an anchor of (0.5, 0.5).
    if (position == HEAD_RIGHT) {
        hand->setPosition(p.x + (size.width - size.width * anchor.x) * sx, p.y);
    } else if (position == HEAD_CENTER) {
        hand->setPosition(p.x + (size.width / 2 - size.width * anchor.x) * sx,
                          p.y + (size.height / 2 - size.height * anchor.y) * sy);
    } else {
        hand->setPosition(p);
    }

    engine::Animation* tapping =
        engine::Animation::create({"tishi1_gongju.png", "tishi2_gongju.png"}, 0.3f, UINT_MAX);
    if (!tapping) return;
    tapping->setRestoreOriginalFrame(true);
    hand->runAction(engine::Animate::create(tapping));
}

void QuibEffectLayer::removeClickHead() { removeChildByName("click_head", true); }

void QuibEffectLayer::addCricleHead(Node* node) {
    if (!node) return;
    engine::Sprite* hand = engine::Sprite::create("head.png");
    if (!hand) return;
    const Vec2 p = nodePointInLayer(node);
    hand->setName("circle_head");
    hand->setAnchorPoint(Vec2(0.2f, 1.0f));
    hand->setScale(smallScale());
    // The 50 is in layer units and does not grow with the node. The two jumps together end at this
    // same point, so the repeat has no visible break.
    hand->setPosition(p.x + 50, p.y);
    addChild(hand, 0);
    // An arc over the node to the left, then one under it back to the right.
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::JumpTo::create(0.5f, Vec2(p.x - 50, p.y), 50, 1),
                                 engine::JumpTo::create(0.5f, Vec2(p.x + 50, p.y), -50, 1))));
}

void QuibEffectLayer::removeCricleHead() { removeChildByName("circle_head", true); }

void QuibEffectLayer::addMoveHead(const Vec2& from, const Vec2& to) {
    removeMoveHead();
    engine::Sprite* hand = engine::Sprite::create("head.png");
    if (!hand) return;
    hand->setName("move_head");
    hand->setAnchorPoint(Vec2(0.2f, 1.0f));
    hand->setScale(smallScale());
    hand->setPosition(from);
    addChild(hand, kHeadZOrder);
    // The return takes only 0.01 s, so it looks like a jump back before the next one-second slide.
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(1.0f, to), engine::MoveTo::create(0.01f, from))));
}

void QuibEffectLayer::addMoveHead(Node* node, const Vec2& to) {
    // Returns before the shared overload removes the old hand, so a null node leaves a hand
    // already shown in place, unlike addInstructHead and addClickHead.
    if (!node) return;
    addMoveHead(nodePointInLayer(node), to);
}

void QuibEffectLayer::addMoveHead(Node* node, Node* node2) {
    if (!node || !node2) return;
    addMoveHead(nodePointInLayer(node), nodePointInLayer(node2));
}

void QuibEffectLayer::addMoveHead(Node* node) {
    if (!node) return;
    const Vec2 from = nodePointInLayer(node);
    // With a window 960 wide, a hand starting at (100, 200) slides to (420, 200).
    addMoveHead(from, Vec2(from.x + Director::getInstance()->getWinSize().width / 3, from.y));
}

void QuibEffectLayer::removeMoveHead() { removeChildByName("move_head", true); }
