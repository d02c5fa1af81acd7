#include "framework/QuibMainLayer.h"

namespace {
engine::RefPtr<QuibMainLayer>& instance() {
    static engine::RefPtr<QuibMainLayer> layer;
    return layer;
}
}  // namespace

QuibMainLayer* QuibMainLayer::getInstance() {
    if (!instance()) instance() = engine::createObject<QuibMainLayer>();
    return instance().get();
}

void QuibMainLayer::destroyInstance() {
    if (QuibMainLayer* layer = instance().get()) {
        layer->removeFromParent();
        layer->removeAllChildren();
    }
    instance().reset();
}

void QuibMainLayer::addUINode(engine::Node* node) {
    if (!node) return;
    addChild(node, 0);
    setUINode(node);
}

engine::Node* QuibMainLayer::getUINode() const {
    engine::Node* node = uiNode_.get();
    return node && node->getParent() == this ? node : nullptr;
}

void QuibMainLayer::setUINode(engine::Node* node) { uiNode_ = node; }
