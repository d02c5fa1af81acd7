#include "ads/VideoConfimView.h"

#include "engine/Touch.h"
#include "framework/QuibReaderManager.h"

void VideoConfimView::onRun() {
    addGrayLayer();
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayoutFile, ALIGN_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
}

bool VideoConfimView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* ui = getUINode();
    if (!ui) return true;
    const engine::Vec2 point = touch->getLocation();
    for (const char* name : {"yes", "no"}) {
        engine::Node* button = ui->getChildByName(name);
        if (getIsClickNode(button, point)) {
            setClickNode(button);
            break;
        }
    }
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
