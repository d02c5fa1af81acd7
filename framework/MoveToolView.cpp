/*
 * Turns finger movement into a page number and that number into a row position. The touch handlers
 * let ToolView act first and then go by the click node it leaves: while one is set, the row
 * follows the finger. Both a release and the start of a drag end in onInitPage, which glides the
 * row home, redraws the dots and reports a page change.
 */
#include "framework/MoveToolView.h"

#include <string>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibScreenManager.h"

using engine::Node;
using engine::Vec2;

namespace {
const char* const kBgName = "bg";
float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }
}  // namespace

void MoveToolView::onDecodePage() {}

Node* MoveToolView::getPageTool(const std::string& name) const {
    Node* tools = getToolNode();
    if (!tools) return nullptr;
    for (Node* page : tools->getChildren())
        for (Node* tool : page->getChildren())
            if (tool->getName() == name) return tool;
    return nullptr;
}

float MoveToolView::getCurrentPageX() const {
    Node* row = getToolNode();
    Node* page = row ? row->getChildByName("tool" + std::to_string(currentPage)) : nullptr;
    // Pages stand a design width apart when the layout does not say.
    return page ? page->getPositionX() : float(currentPage - 1) * kPageWidth;
}

bool MoveToolView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (ToolView::onTouchBegan(touch, event)) return true;
    Node* ui = getUINode();
    Node* bg = ui ? ui->getChildByName(kBgName) : nullptr;
    if (touch && bg && getIsClickNode(bg, touch->getLocation())) {
        setClickNode(bg);
        return true;
    }
    return false;
}

void MoveToolView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!touch) return;
    engine::RefPtr<Node> keep(this);
    // Read before the base handler runs, because only a click node lost during that call marks the
    // start of a drag.
    const bool hadClick = getClickNode() != nullptr;
    ToolView::onTouchMoved(touch, event);
    if (getClickNode()) {
        Node* row = getToolNode();
        Node* ui = getUINode();
        if (!row || !ui) return;
        const float scale = ui->getScaleX() != 0 ? ui->getScaleX() : 1.0f;
        row->stopActionByTag(kPageActionTag);
        // Finger travel is in window pixels and the row in layout units, hence the division. At
        // scale 0.5 on page 2, with that page at 768, a move of 100 to the left gives -200 - 768 =
        // -968.
        row->setPositionX((touch->getLocation().x - touchStart.x) / scale - getCurrentPageX());
    } else if (hadClick) {
        // A drag has just started: the row goes back under its page.
        onInitPage(true);
    }
}

void MoveToolView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!touch) return;
    engine::RefPtr<Node> keep(this);
    ToolView::onTouchEnded(touch, event);
    if (!getClickNode()) return;
    const float dx = touch->getLocation().x - touchStart.x;
    // In a 700-wide window the limit is 100: on page 2, 120 to the right turns to page 1, while 90
    // snaps back to page 2. The sign of dx lets at most one of the two tests pass.
    const float swipe = windowWidth() * kSwipeFraction;
    if (currentPage > 1 && dx > swipe) --currentPage;
    if (currentPage < maxPage && -dx > swipe) ++currentPage;
    onInitPage(true);
}

void MoveToolView::onInitPage(bool animated) {
    if (Node* row = getToolNode()) {
        row->stopActionByTag(kPageActionTag);
        const Vec2 home((1 - currentPage) * kPageWidth, 0);
        engine::Action* glide = nullptr;
        if (animated) {
            glide = engine::MoveTo::create(kPageSeconds, home);
        } else {
            row->setPositionX((1 - maxPage) * kPageWidth);
            glide = engine::MoveTo::create(float(maxPage) * kPageSeconds, home);
        }
        if (glide) {
            glide->setTag(kPageActionTag);
            row->runAction(glide);
        }
    }

    Node* dots = pageDots.get();
    if (!dots) {
        dots = Node::create();
        addChild(dots);
        pageDots = dots;
    }
    dots->removeAllChildren();
    const float scale = QuibScreenManager::getInstance()->getScreenSmallScale();
    for (int i = 1; i <= maxPage; ++i) {
        engine::Sprite* dot = engine::Sprite::create(i == currentPage ? kDotCurrent : kDotOther);
        if (!dot) continue;
        dot->setScale(scale);
        const float step = 1.5f * dot->getContentSize().width * dot->getScaleX();
        // The first dot sits at half the width the steps leave over: with step 30, three pages and
        // a 600-wide window, the dots stand at 255, 285 and 315.
        dot->setPosition(step * float(i - 1) + (windowWidth() - step * float(maxPage)) / 2,
                         0.75f * dot->getContentSize().height * dot->getScaleY());
        dots->addChild(dot);
    }

    if (lastPage != currentPage) {
        // Updated before the hook runs, so a hook that calls onInitPage again for the same page
        // does not re-enter itself.
        lastPage = currentPage;
        onDecodePage();
    }
}

void MoveToolView::onPageTrue(bool visible) {
    if (Node* dots = pageDots.get()) dots->setVisible(visible);
}
