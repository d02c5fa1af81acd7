/*
 * Keeps the current screen as a child together with a weak reference to it, and gives that
 * reference out only while the screen is still attached here.
 */
#include "framework/QuibMainLayer.h"

#include "framework/LayerSingleton.h"

QuibMainLayer* QuibMainLayer::getInstance() { return LayerSingleton<QuibMainLayer>::get(); }

void QuibMainLayer::destroyInstance() { LayerSingleton<QuibMainLayer>::destroy(); }

void QuibMainLayer::addUINode(engine::Node* node) {
    if (!node) return;
    addChild(node, 0);
    setUINode(node);
}

engine::Node* QuibMainLayer::getUINode() const {
    engine::Node* node = uiNode_.get();
    // The weak reference alone is not enough: a removed screen that something else still retains
    // would be alive but no longer shown.
    return node && node->getParent() == this ? node : nullptr;
}

void QuibMainLayer::setUINode(engine::Node* node) { uiNode_ = node; }
