#include "ads/VideoConfimView.h"

bool VideoConfimView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    pickButton(touch, {"yes", "no"});
    return true;
}

void VideoConfimView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* pressed = getClickNode();
    if (!pressed) return;
    // The callback may let go of the view's last other owner.
    engine::RefPtr<VideoConfimView> keep(this);
    if (pressed->getName() == "yes" && confirm) confirm();
    removeFromParent();
}
