/*
 * Turns a tap on a ring icon into a stored ring number and a call that puts it on; another style,
 * a missing stage or a negative number does nothing.
 */
#include "stages/hand/ShouLianListIconView.h"

#include "framework/QuibData.h"
#include "stages/hand/ShouLianView.h"

void ShouLianListIconView::onClick() {
    if (getIconStyle() != SHOULIAN_RINGS) return;
    JewelleryStageView* stage = getStage();
    const int number = getIconNum();
    if (!stage || number < 0) return;
    QuibData* data = QuibData::getInstance();
    if (number >= 1) {
        data->setShouLian(number);
        stage->addShouLian(true, this, getStartPoint());
    } else {
        data->setShouLian(1);
        stage->addShouLian(false, nullptr, engine::Vec2());
    }
}
