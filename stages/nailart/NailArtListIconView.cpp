#include "stages/nailart/NailArtListIconView.h"

#include "engine/Sprite.h"
#include "stages/nailart/NailArtListView.h"
#include "stages/nailart/NailArtStageView.h"
#include "stages/nailart/NailArtToolView.h"

NailArtListView* NailArtListIconView::getNailArtList() const { return dynamic_cast<NailArtListView*>(getListView()); }

void NailArtListIconView::onClick() {
    NailArtListView* list = getNailArtList();
    if (!list) return;
    const NailArtMode& mode = list->getMode();
    const NAILART_LIST kind = getIconStyle();
    const int number = getIconNum();
    if (number < 0 || number > NailArtMode::maxChoice(kind)) return;
    NailArtStageView* stage = list->getStage();
    NailArtToolView* panel = stage ? stage->getPanel() : nullptr;

    // The picture flies from where the finger left it: the dragged copy, else the icon.
    engine::Node* from = list->getDropingView();
    if (!from) from = this;
    const engine::Vec2 start = from->getParent() ? from->getParent()->convertToWorldSpace(from->getPosition())
                                                 : from->getPosition();

    const bool eraser = number == 0;
    switch (kind) {
        case NAILART_SHAPE:
            mode.shape.write(eraser ? 1 : number);
            if (stage) {
                if (eraser) (stage->*mode.addShape)(false, nullptr, engine::Vec2());
                else (stage->*mode.addShape)(true, this, start);
            }
            break;
        case NAILART_DECORATION:
            mode.decoration.write(eraser ? 0 : number);
            if (stage) {
                if (eraser) (stage->*mode.addDecoration)(false, nullptr, engine::Vec2());
                else (stage->*mode.addDecoration)(true, this, start);
            }
            break;
        case NAILART_COLOUR:
            mode.colour.write(eraser ? 1 : number);
            if (eraser && stage) stage->onYanSe();
            if (!eraser && panel) panel->onForeverJumpTool(NailArtToolView::kPolishBrush);
            break;
        case NAILART_PATTERN:
            mode.pattern.write(eraser ? 1 : number);
            if (eraser && stage) stage->onHuaWen();
            if (!eraser && panel) panel->onForeverJumpTool(NailArtToolView::kPen);
            break;
        case NAILART_GLITTER:
            mode.glitter.write(eraser ? 0 : number);
            if (eraser && stage) stage->onLiangFen();
            if (!eraser && panel) panel->onForeverJumpTool(NailArtToolView::kGlitterBrush);
            break;
        default:
            break;
    }
}
