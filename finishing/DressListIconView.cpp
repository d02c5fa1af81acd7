/*
 * Turns a click on a list icon into two calls taken from one table row: a QuibData setter, then
 * the matching applier on the stage. The row is picked by the icon's style and the stage is the
 * parent of the icon's list, so when that parent is no DressView nothing is stored either.
 */
#include "finishing/DressListIconView.h"

#include "finishing/DressView.h"
#include "framework/QuibData.h"

namespace {

struct Choice {
    int style;
    void (QuibData::*store)(int);
    int iconZero;  // what icon 0 stores
    void (SaveFaceView::*apply)(bool, QuibListIconView*, const engine::Vec2&);
};

// One row per style, and no style twice, so the first match in onClick can end the search. A style
// without a row stores and shows nothing.
const Choice kChoices[] = {
    {1, &QuibData::setTouFa, 1, &SaveFaceView::addDressUpTouFa},
    {2, &QuibData::setYiFu, 1, &SaveFaceView::addDressUpYiFu},
    {3, &QuibData::setShoe, 1, &SaveFaceView::addDressUpXieZi},
    {4, &QuibData::setTouShi, 0, &SaveFaceView::addDressUpTouShi},
    {6, &QuibData::setXiangLian, 0, &SaveFaceView::addDressUpXiangLian},
    {8, &QuibData::setShouChi, 0, &SaveFaceView::addDressUpShouChi},
    {9, &QuibData::setShangYi, 1, &SaveFaceView::addDressUpShangYi},
    {10, &QuibData::setXiaYi, 1, &SaveFaceView::addDressUpXiaYi},
};

}  // namespace

DressView* DressListIconView::getScreen() const {
    engine::Node* list = getListView();
    return dynamic_cast<DressView*>(list ? list->getParent() : nullptr);
}

void DressListIconView::onClick() {
    DressView* screen = getScreen();
    if (!screen) return;
    for (const Choice& choice : kChoices) {
        if (choice.style != getIconStyle()) continue;
        QuibData* data = QuibData::getInstance();
        const int number = getIconNum();
        // With style 2, icon 3 stores 3 and hands the applier this icon and its start point; icon
        // 0 stores 1 and passes false with no icon, so there is nothing to fly.
        if (number != 0) {
            (data->*choice.store)(number);
            (screen->*choice.apply)(true, this, getStartPoint());
        } else {
            (data->*choice.store)(choice.iconZero);
            (screen->*choice.apply)(false, nullptr, engine::Vec2(0, 0));
        }
        return;
    }
}
