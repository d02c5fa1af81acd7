/*
 * Swaps the single decoration frame: opening one detaches the old, then the new one is remembered
 * weakly, given its bounds, attached to the decoration, centred and scaled.
 */
#include "framework/SelectOperateManager.h"

#include <algorithm>

#include "engine/Node.h"
#include "framework/SelectOperateView.h"

SelectOperateManager* SelectOperateManager::getInstance() {
    static SelectOperateManager* instance = new SelectOperateManager();
    return instance;
}

SelectOperateView* SelectOperateManager::addSelectOperate(engine::Node* decoration, const engine::Vec2& leftBottom,
                                                          const engine::Vec2& rightTop) {
    // Comes before the null check, so a call without a decoration still takes the old frame away.
    removeSelectOperate();
    if (!decoration) return nullptr;
    SelectOperateView* frame = SelectOperateView::create();
    if (!frame) return nullptr;
    current = frame;
    frame->setLeftBottom(leftBottom);
    frame->setRightTop(rightTop);
    const engine::Size size = decoration->getContentSize();
    decoration->addChild(frame);
    frame->setPosition(size.width / 2, size.height / 2);
    const float width = frame->getContentSize().width;
    // A 100 by 60 decoration and a 260 wide frame give (100 + 30) / 260 = 0.5; the guard avoids
    // dividing by zero.
    if (width > 0) frame->setScale((std::max(size.width, size.height) + kFrameMargin) / width);
    return frame;
}

void SelectOperateManager::removeSelectOperate() {
    // Held while it leaves: its onExit clears the pointer.
    engine::RefPtr<SelectOperateView> frame(current.get());
    if (frame) frame->removeFromParent();
    // Covers a frame that left without its onExit running.
    current.reset();
}

void SelectOperateManager::clearSelectOperate() { current.reset(); }
