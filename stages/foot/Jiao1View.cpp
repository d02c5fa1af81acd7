/*
 * Sets up the foot care stage: the layout, faces and cream layer it hands to the base class, its
 * tool panel, and the starting state of its layers. The panel calls back here only to store and
 * read the wiped-ointment count.
 */
#include "stages/foot/Jiao1View.h"

#include "framework/StepOpacity.h"
#include "stages/foot/Jiao1ToolView.h"

Jiao1View* Jiao1View::Jiao1ViewInstance = nullptr;

Jiao1View::~Jiao1View() {
    if (Jiao1ViewInstance == this) Jiao1ViewInstance = nullptr;
}

const CareStageView::Look& Jiao1View::getLook() const {
    static const Look look = [] {
        Look l;
        l.background = "jiao1_bj.csb";
        l.layout = "jiao1.csb";
        l.layoutAlign = ALIGN_CENTER;
        l.creamLayer = "girl/jiaoshang/hufushuang";
        l.sadFace = "girl/nanguo";
        l.happyFace = "girl/kaixin";
        l.popup = "tanchu";
        l.eyes = "girl/biyan";
        l.blink = Blink::Always;
        l.tapFadeTo = 1;
        return l;
    }();
    return look;
}

void Jiao1View::onRun() {
    CareStageView::onRun();
    Jiao1ViewInstance = this;
}

CareToolView* Jiao1View::createPanel() { return Jiao1ToolView::create(); }

CareToolView* Jiao1View::getPanel() const { return ownPanel(Jiao1ToolView::Jiao1ToolViewInstance); }

// The layers the tools bring up start at the pending opacity, and the dust starts hidden until
// filing shows it.
void Jiao1View::onInitJiao() {
    setChildrenOpacity({"girl/jiaoshang/paopao", "girl/jiaoshang/yaogao", "girl/jiaoshang/shuizhu"}, kOpacityPending);
    hideChildren({"lizhi"});
}
