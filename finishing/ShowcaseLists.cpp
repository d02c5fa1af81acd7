/*
 * Gives both showcases one set of lists, choices and category buttons. A touch on a button becomes
 * a kind through categoryAt, getKind names the icons of that kind, and a tapped icon goes through
 * choose, which stores its number in QuibData and has the screen show it. Kinds start at 1, so the
 * tables here are indexed by kind minus 1.
 */
#include "finishing/ShowcaseLists.h"

#include "engine/ActionInterval.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibListIconView.h"
#include "framework/SaveFaceView.h"

namespace {

engine::Node* categoryPanel(QuibBaseView* toolView) {
    engine::Node* ui = toolView ? toolView->getUINode() : nullptr;
    return ui ? ui->getChildByName("ui") : nullptr;
}

}  // namespace

const ShowcaseLists::Kind* ShowcaseLists::getKind(int kind) {
    static const Kind kKinds[] = {{"pn_shou6/pn_ui/pn_beijing_ui", "show_cj_icon"},
                                  {"pn_shou6/pn_ui/pn_zhuozi_ui", "show_zhuozi_icon"},
                                  {"pn_shou6/pn_ui/pn_dianzi_ui", "show_baozhen_icon"}};
    // The range is tested before the table is touched, as kind 0 would point in front of it; kind
    // 2 gives entry 1, the tables.
    return kind >= kBackgrounds && kind <= kCushions ? &kKinds[kind - 1] : nullptr;
}

void ShowcaseLists::choose(SaveFaceView* screen, QuibListIconView* icon) {
    if (!screen || !icon) return;
    using Setter = void (QuibData::*)(int);
    using Applier = void (SaveFaceView::*)(bool, QuibListIconView*, const engine::Vec2&);
    Setter store = nullptr;
    Applier apply = nullptr;
    switch (icon->getIconStyle()) {
        case kBackgrounds: store = &QuibData::setShowBG, apply = &SaveFaceView::addShowScene; break;
        case kTables: store = &QuibData::setShowZhuoZhi, apply = &SaveFaceView::addShowZhuoZhi; break;
        case kCushions: store = &QuibData::setShowBaoZhen, apply = &SaveFaceView::addShowBaoZhen; break;
        default: return;
    }
    QuibData* data = QuibData::getInstance();
    const int number = icon->getIconNum();
    // Both branches store the number before they call the screen, since the picture's file name is
    // built from the stored field.
    if (number != 0) {
        (data->*store)(number);
        // The landing reads the field, so the last icon tapped wins every flight.
        (screen->*apply)(true, icon, icon->getWorldPosition());
    } else {
        (data->*store)(1);
        (screen->*apply)(false, nullptr, engine::Vec2(0, 0));
    }
}

int ShowcaseLists::categoryAt(QuibBaseView* toolView, const engine::Vec2& point) {
    engine::Node* panel = categoryPanel(toolView);
    if (!panel) return 0;
    const char* const kButtons[] = {"bg", "zhuozi", "baozhen"};
    for (int kind = kBackgrounds; kind <= kCushions; ++kind)
        if (toolView->getIsClickNode(panel->getChildByName(kButtons[kind - 1]), point)) return kind;
    return 0;
}

void ShowcaseLists::followMenu(QuibBaseView* toolView) {
    if (!toolView) return;
    engine::WeakPtr<QuibBaseView> view(toolView);
    // The handler holds the view weakly, so it does not keep it alive, and a fold after the view
    // is gone does nothing.
    QuibButtonLayer::getInstance()->setFoldHandler(toolView, [view](bool out) {
        if (QuibBaseView* tools = view.get()) scaleCategories(tools, out ? 0.0f : 1.0f);
    });
}

void ShowcaseLists::stopFollowingMenu(QuibBaseView* toolView) {
    QuibButtonLayer::getInstance()->clearFoldHandler(toolView);
}

void ShowcaseLists::scaleCategories(QuibBaseView* toolView, float scale) {
    engine::Node* panel = categoryPanel(toolView);
    if (!panel) return;
    // When the menu folds back during a running scale, the old action is dropped first; otherwise
    // two ScaleTo actions would pull the panel both ways at once.
    panel->stopAllActions();
    panel->runAction(engine::ScaleTo::create(kCategoryScaleSeconds, scale));
}
