/*
 * Lets a finger move, scale, turn or discard the decoration the frame hangs on. The start of a
 * touch stores the finger's place, the scale and the angle, and chooses the mode through the click
 * node: set means move, null means scale and turn. Later moves are worked out from those stored
 * values, not from the move before. The end of the touch then removes the decoration, closes the
 * frame or leaves both.
 */
#include "framework/SelectOperateView.h"

#include <cmath>

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/SelectOperateManager.h"

using engine::Node;
using engine::Vec2;

// atan2 counts anticlockwise from the right, so the sign is turned: a point straight above gives
// 90 and returns 270, one straight below gives -90 and returns 90.
float SelectOperateView::angleAbout(const Vec2& centre, const Vec2& point) {
    const float a = std::atan2(point.y - centre.y, point.x - centre.x) * 180.0f / 3.1415927f;
    return a > 0 ? 360 - a : -a;
}

Vec2 SelectOperateView::toDecorationParent(const Vec2& world) const {
    Node* parent = decoration() ? decoration()->getParent() : nullptr;
    return parent ? parent->convertToNodeSpace(world) : world;
}

void SelectOperateView::onRun() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    engine::Sprite* flag = engine::Sprite::create("selectflag.png");
    if (!flag) return;
    addChild(flag);
    setContentSize(flag->getContentSize());
    flag->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void SelectOperateView::onExit() {
    // Only the frame on screen clears the manager's pointer; a stale one leaves it be.
    if (SelectOperateManager::getInstance()->getCurrent() == this)
        SelectOperateManager::getInstance()->clearSelectOperate();
    QuibBaseView::onExit();
}

bool SelectOperateView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    Node* item = decoration();
    if (!touch || !item) return true;
    startTouch = touch->getLocation();
    startScale = item->getScale();
    startAngle = angleAbout(item->getPosition(), toDecorationParent(startTouch));
    if (getIsClickNode(item, startTouch)) setClickNode(item);
    return true;
}

void SelectOperateView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    Node* item = decoration();
    if (!touch || !item) return;
    const Vec2 c = toDecorationParent(touch->getLocation());
    if (getClickNode() == item) {
        item->setPosition(c);
        // Reaching a bound already counts as outside, so two equal corners would hide the
        // decoration wherever it is. Being hidden is the mark onTouchEnded acts on.
        if (c.x <= LeftBottom.x || c.x >= RightTop.x || c.y <= LeftBottom.y || c.y >= RightTop.y)
            item->setVisible(false);
        return;
    }

    const Vec2 p = item->getPosition();
    const Vec2 s = toDecorationParent(startTouch);
    // A ratio whose start distance is nothing is left out.
    float factor = -1;
    // The larger ratio wins: going from 40 across and 10 up to 60 across and 30 up gives 1.5 and
    // 3, so a start scale of 0.5 becomes 1.5.
    if (std::fabs(s.x - p.x) > 0) factor = std::fabs(c.x - p.x) / std::fabs(s.x - p.x);
    if (std::fabs(s.y - p.y) > 0) factor = std::fmax(factor, std::fabs(c.y - p.y) / std::fabs(s.y - p.y));
    // Still -1 when the touch began exactly on the position; the scale then stays as it is.
    if (factor >= 0) {
        float scale = factor * startScale;
        if (scale >= kMaxScale) scale = kMaxScale;
        if (scale <= kMinScale) scale = kMinScale;
        item->setScale(scale);
    }
    item->setRotation(angleAbout(p, c) - startAngle);
}

void SelectOperateView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    Node* item = decoration();
    setClickNode(nullptr);
    if (!touch || !item) return;
    if (!item->isVisible()) {
        // Dragged off the nail: the decoration goes, and the frame with it.
        item->removeFromParent();
        return;
    }
    const Vec2 end = touch->getLocation();
    if (std::fabs(end.x - startTouch.x) <= kTapSlop && std::fabs(end.y - startTouch.y) <= kTapSlop)
        removeFromParent();
}
