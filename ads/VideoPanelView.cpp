/*
 * Puts a studio layout over a grey backdrop and finds which of its buttons a touch began on.
 * onRun() stores the layout as the UI node, pickButton() searches it, and the result stays in the
 * click node for the subclass to read when the touch ends.
 */
#include "ads/VideoPanelView.h"

#include "engine/Touch.h"
#include "framework/QuibReaderManager.h"

void VideoPanelView::onRun() {
    addGrayLayer();
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(layoutFile, ALIGN_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
}

void VideoPanelView::pickButton(engine::Touch* touch, std::initializer_list<const char*> names) {
    // Cleared first, so a touch that misses every button cannot leave an earlier press to be acted
    // on.
    setClickNode(nullptr);
    engine::Node* ui = getUINode();
    if (!ui || !touch) return;
    for (const char* name : names) {
        engine::Node* button = ui->getChildByName(name);
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            return;
        }
    }
}
