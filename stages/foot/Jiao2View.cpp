/*
 * Describes the toenail care stage to its base class and creates its tool panel. The paths here
 * must agree with those the panel builds, such as the cream layer "jiao/pn_hufushuang", which the
 * panel fills.
 */
#include "stages/foot/Jiao2View.h"

#include "framework/StepOpacity.h"
#include "stages/foot/Jiao2ToolView.h"

Jiao2View* Jiao2View::Jiao2ViewInstance = nullptr;

Jiao2View::~Jiao2View() {
    if (Jiao2ViewInstance == this) Jiao2ViewInstance = nullptr;
}

const CareStageView::Look& Jiao2View::getLook() const {
    static const Look look = [] {
        Look l;
        l.background = "jiao2_bj.csb";
        l.layout = "jiao2.csb";
        l.layoutAlign = ALIGN_BOTTOM_CENTER;
        l.creamLayer = "jiao/pn_hufushuang";
        l.sadFace = "pn_nanguo";
        l.happyFace = "pn_kaixin";
        l.popup = "tanchu";
        l.eyes = "pn_biyan";
        l.blink = Blink::StopAfterNext;
        l.tapFadeTo = 1;
        return l;
    }();
    return look;
}

void Jiao2View::onRun() {
    CareStageView::onRun();
    Jiao2ViewInstance = this;
}

CareToolView* Jiao2View::createPanel() { return Jiao2ToolView::create(); }

CareToolView* Jiao2View::getPanel() const { return ownPanel(Jiao2ToolView::Jiao2ToolViewInstance); }

// Foam and drops start pending, ready for soap and spray; the shavings and the clipper's second
// layer start hidden.
void Jiao2View::onInitJiao() {
    setChildrenOpacity({"jiao/paopao", "jiao/shuizhu"}, kOpacityPending);
    hideChildren({"jiao/lizhi", "jiao/zhijia"});
}
