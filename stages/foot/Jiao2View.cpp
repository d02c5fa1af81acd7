#include "stages/foot/Jiao2View.h"

#include "stages/foot/Jiao2ToolView.h"

using engine::Node;

Jiao2View* Jiao2View::Jiao2ViewInstance = nullptr;

Jiao2View::~Jiao2View() {
    if (Jiao2ViewInstance == this) Jiao2ViewInstance = nullptr;
}

const CareStageView::Look& Jiao2View::getLook() const {
    static const Look look = [] {
        Look l;
        l.background = "jiao2_bj.csb";
        l.layout = "jiao2.csb";
        l.layoutAlign = 10;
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

CareToolView* Jiao2View::getPanel() const {
    Jiao2ToolView* panel = Jiao2ToolView::Jiao2ToolViewInstance;
    return panel && panel->getParent() == this ? panel : nullptr;
}

void Jiao2View::onInitJiao() {
    for (const char* group : {"jiao/paopao", "jiao/shuizhu"})
        if (Node* g = getStageNode(group))
            for (Node* child : g->getChildren()) child->setOpacity(1);
    for (const char* group : {"jiao/lizhi", "jiao/zhijia"})
        if (Node* g = getStageNode(group))
            for (Node* child : g->getChildren()) child->setVisible(false);
    if (Node* cream = getStageNode("jiao/pn_hufushuang")) cream->setOpacity(1);
    if (Node* happy = getStageNode("pn_kaixin")) happy->setVisible(false);
    if (Node* popup = getStageNode("tanchu")) popup->setScale(0);
}
