#include "framework/QuibEffectLayer.h"

namespace {
engine::RefPtr<QuibEffectLayer>& instance() {
    static engine::RefPtr<QuibEffectLayer> layer;
    return layer;
}
}  // namespace

QuibEffectLayer* QuibEffectLayer::getInstance() {
    if (!instance()) instance() = engine::createObject<QuibEffectLayer>();
    return instance().get();
}

void QuibEffectLayer::destroyInstance() {
    if (QuibEffectLayer* layer = instance().get()) {
        layer->removeFromParent();
        layer->removeAllChildren();
    }
    instance().reset();
}

void QuibEffectLayer::removeClickHead() { removeChildByName("click_head", true); }

void QuibEffectLayer::removeMoveHead() { removeChildByName("move_head", true); }

void QuibEffectLayer::removeCricleHead() { removeChildByName("circle_head", true); }
