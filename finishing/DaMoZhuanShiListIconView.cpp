#include "finishing/DaMoZhuanShiListIconView.h"

#include "engine/Sprite.h"
#include "framework/QuibData.h"
#include "framework/QuibListView.h"
#include "framework/SaveFaceView.h"

namespace {
engine::Vec2 worldPosition(engine::Node* node) {
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
}  // namespace

void DaMoZhuanShiListIconView::onClick() {
    QuibData* d = QuibData::getInstance();
    const int n = getIconNum();
    switch (getIconStyle()) {
        case 1: {
            d->setShou3XingZhuang(n > 0 ? n : 1);
            engine::Node* list = getListView();
            auto* stage = dynamic_cast<SaveFaceView*>(list ? list->getParent() : nullptr);
            if (!stage) return;
            if (n <= 0) return stage->addShou3XingZhuang(false, nullptr, engine::Vec2(0, 0));
            // The flight starts where the icon was let go of, else at the icon.
            auto* owner = dynamic_cast<QuibListView*>(list);
            engine::Node* dragged = owner ? owner->getDropingView() : nullptr;
            stage->addShou3XingZhuang(true, this, worldPosition(dragged ? dragged : this));
            return;
        }
        case 2: d->setShou3YanSe(n > 0 ? n : 1); return;
        case 3: d->setShou3HuaWen(n > 0 ? n : 1); return;
        default: return;
    }
}
