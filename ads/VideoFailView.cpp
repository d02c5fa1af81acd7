/*
 * Closes itself after a press that began on "ok": the touch start stores the button as click node,
 * and the touch end only checks that one is stored.
 */
#include "ads/VideoFailView.h"

bool VideoFailView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    pickButton(touch, {"ok"});
    return true;
}

void VideoFailView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!getClickNode()) return;
    removeFromParent();
}
