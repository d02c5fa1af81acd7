/*
 * Turns a tap on a nail-art icon into a stored choice and a visible effect. The icon's style
 * selects a rule, while the list's mode supplies the field to write and the appliers to call. The
 * choice is written before the stage or the panel is called, so they can already read the new
 * value.
 */
#include "stages/nailart/NailArtListIconView.h"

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
    // A number outside the kind's range is dropped before anything is stored.
    if (number < 0 || number > NailArtMode::maxChoice(kind)) return;
    NailArtStageView* stage = list->getStage();
    NailArtToolView* panel = stage ? stage->getPanel() : nullptr;

    // What a kind does: an applier flies the icon to the nail (the eraser rebuilds
    // quietly), or a brush is armed (the eraser resets the stage's layer).
    struct Rule {
        // Stored for icon 0 in place of its number: 1 for shape, colour and pattern, 0 for
        // decoration and glitter.
        int eraserValue;
        NailArtMode::Applier applier;
        void (NailArtStageView::*reset)();
        const char* brush;
    };
    Rule rule{};
    switch (kind) {
        case NAILART_SHAPE: rule = {1, mode.addShape, nullptr, nullptr}; break;
        case NAILART_DECORATION: rule = {0, mode.addDecoration, nullptr, nullptr}; break;
        case NAILART_COLOUR: rule = {1, nullptr, &NailArtStageView::onYanSe, NailArtToolView::kPolishBrush}; break;
        case NAILART_PATTERN: rule = {1, nullptr, &NailArtStageView::onHuaWen, NailArtToolView::kPen}; break;
        case NAILART_GLITTER: rule = {0, nullptr, &NailArtStageView::onLiangFen, NailArtToolView::kGlitterBrush}; break;
        default: return;
    }
    const bool eraser = number == 0;
    // Colour icons 0 and 1 both store 1, but icon 0 resets the layer through onYanSe while icon 1
    // arms the polish brush.
    mode.fieldOf(kind).write(eraser ? rule.eraserValue : number);
    if (rule.applier) {
        // The choice above stays stored even when there is no stage to show it.
        if (!stage) return;
        if (eraser) (stage->*rule.applier)(false, nullptr, engine::Vec2());
        else (stage->*rule.applier)(true, this, getStartPoint());
    } else if (eraser) {
        if (stage) (stage->*rule.reset)();
    } else if (panel) {
        panel->onForeverJumpTool(rule.brush);
    }
}
