/*
 * Stores the tapped icon's number in the field its style selects; a shape is also passed to the
 * SaveFaceView holding the list.
 */
#include "finishing/DaMoZhuanShiListIconView.h"

#include "framework/QuibData.h"
#include "framework/SaveFaceView.h"

void DaMoZhuanShiListIconView::onClick() {
    QuibData* d = QuibData::getInstance();
    const int n = getIconNum();
    switch (getIconStyle()) {
        case 1: {
            // Stored before the stage is looked up, so the choice holds even when the parent is no
            // SaveFaceView.
            d->setShou3XingZhuang(n > 0 ? n : 1);
            engine::Node* list = getListView();
            auto* stage = dynamic_cast<SaveFaceView*>(list ? list->getParent() : nullptr);
            if (!stage) return;
            if (n <= 0) return stage->addShou3XingZhuang(false, nullptr, engine::Vec2(0, 0));
            stage->addShou3XingZhuang(true, this, getStartPoint());
            return;
        }
        case 2: d->setShou3YanSe(n > 0 ? n : 1); return;
        case 3: d->setShou3HuaWen(n > 0 ? n : 1); return;
        default: return;
    }
}
