/*
 * Fits the shared care stage to the hand: it supplies the layouts, node names and sounds, creates
 * the tool panel and sets the start states its tools work from.
 */
#include "stages/hand/Shou1View.h"

#include "framework/StepOpacity.h"
#include "stages/hand/Shou1ToolView.h"

using engine::Node;

Shou1View* Shou1View::Shou1ViewInstance = nullptr;

Shou1View::~Shou1View() {
    // A newer view may already have taken the pointer.
    if (Shou1ViewInstance == this) Shou1ViewInstance = nullptr;
}

const CareStageView::Look& Shou1View::getLook() const {
    static const Look look = [] {
        Look l;
        l.background = "shou1_bj.csb";
        l.layout = "shou1.csb";
        l.layoutAlign = ALIGN_CENTER;
        l.creamLayer = "shou/hufushuang";
        l.sadFace = "shou/nanguo";
        l.happyFace = "shou/kaixin";
        l.popup = "pn_tanchu";
        l.eyes = "shou/biyan";
        l.blink = Blink::OpenAfterNext;
        l.tapFadeTo = 0;
        l.tapSound = "girl.mp3";
        return l;
    }();
    return look;
}

void Shou1View::onRun() {
    CareStageView::onRun();
    Shou1ViewInstance = this;
}

void Shou1View::onPlacementFix() {
    Node* hand = getStageNode("shou/pn_shou");
    if (!hand) return;
    hand->setPositionY(hand->getPositionY() - 150);
    // Copied after the hand has moved, so the shadow follows: a hand at y 400 goes to 250, and so
    // does its shadow.
    if (Node* shadow = getStageNode("shou/pn_yz_9")) shadow->setPosition(hand->getPosition());
}

CareToolView* Shou1View::createPanel() { return Shou1ToolView::create(); }

CareToolView* Shou1View::getPanel() const { return ownPanel(Shou1ToolView::Shou1ToolViewInstance); }

void Shou1View::onInitJiao() {
    // Pending is also what the spray and towel checks accept as finished, so foam and drops start
    // and end in it.
    setChildrenOpacity({"shou/paopao", "shou/yaogao", "shou/shuizhu"}, kOpacityPending);
    hideChildren({"lizhi"});
}
