#include "ads/VideoFailView.h"

#include "engine/Touch.h"
#include "framework/QuibReaderManager.h"

void VideoFailView::onRun() {
    addGrayLayer();
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayoutFile, ALIGN_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
}

bool VideoFailView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* ui = getUINode();
    engine::Node* ok = ui ? ui->getChildByName("ok") : nullptr;
    if (getIsClickNode(ok, touch->getLocation())) setClickNode(ok);
    return true;
}

void VideoFailView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!getClickNode()) return;
    removeFromParent();
}
