/*
 * Turns a tap on an icon into a piece put on or taken off. onClick stores the choice in QuibData,
 * picks the stage method by the list's kind and calls it once at the end, so the data is up to
 * date when that method runs.
 */
#include "stages/foot/JiaoLianListIconView.h"

#include "framework/QuibData.h"
#include "stages/foot/JiaoLianView.h"

void JiaoLianListIconView::onClick() {
    JewelleryStageView* stage = getStage();
    const int number = getIconNum();
    if (!stage || number < 0) return;
    QuibData* data = QuibData::getInstance();
    using Applier = void (SaveFaceView::*)(bool, QuibListIconView*, const engine::Vec2&);
    Applier applier = nullptr;
    switch (getIconStyle()) {
        case JIAOLIAN_DECORATIONS:
            // Flips before the piece is applied: 0 becomes 1, and anything else becomes 0.
            data->setZhuangShiisLeft(data->getZhuangShiisLeft() == 0 ? 1 : 0);
            data->setZhuangShi(number);
            applier = &SaveFaceView::addZhuangShi;
            break;
        case JIAOLIAN_CHAINS:
            data->setLianJieisLeft(data->getLianJieisLeft() == 0 ? 1 : 0);
            data->setLianJie(number);
            applier = &SaveFaceView::addLianJie;
            break;
        case JIAOLIAN_ANKLETS:
            // Icon 0 is the plain anklet 1.
            data->setJiaoLian(number >= 1 ? number : 1);
            applier = &SaveFaceView::addJiaoLian;
            break;
        default: return;
    }
    // The pointer is set by now, as an unknown style has already returned. Number 0 passes neither
    // an icon nor a start point.
    if (number >= 1) (stage->*applier)(true, this, getStartPoint());
    else (stage->*applier)(false, nullptr, engine::Vec2());
}
