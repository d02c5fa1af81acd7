#include "framework/QuibButtonLayer.h"

#include "ads/KVAppZhuAnNiuView.h"
#include "framework/QuibScreenManager.h"

namespace {
engine::RefPtr<QuibButtonLayer>& instance() {
    static engine::RefPtr<QuibButtonLayer> layer;
    return layer;
}
}  // namespace

QuibButtonLayer* QuibButtonLayer::getInstance() {
    if (!instance()) {
        instance() = engine::createObject<QuibButtonLayer>();
        if (instance()) instance()->onRun();
    }
    return instance().get();
}

void QuibButtonLayer::destroyInstance() {
    if (QuibButtonLayer* layer = instance().get()) {
        layer->removeFromParent();
        layer->removeAllChildren();
    }
    instance().reset();
}

void QuibButtonLayer::onRun() {
    if (KVAppZhuAnNiuView* button = KVAppZhuAnNiuView::create()) {
        addChild(button);
        appButton_ = button;
    }
}

void QuibButtonLayer::changeScene() {
    const int scene = QuibScreenManager::getInstance()->getCurrentScene();
    // The logo and home screens have no menu.
    setVisible(scene != 1 && scene != 2);
    if (KVAppZhuAnNiuView* button = getAppButton()) button->changeScene();
}
