#include "stages/foot/Jiao1View.h"

#include "stages/foot/Jiao1ToolView.h"

using engine::Node;

Jiao1View* Jiao1View::Jiao1ViewInstance = nullptr;

Jiao1View::~Jiao1View() {
    if (Jiao1ViewInstance == this) Jiao1ViewInstance = nullptr;
}

const CareStageView::Look& Jiao1View::getLook() const {
    static const Look look = [] {
        Look l;
        l.background = "jiao1_bj.csb";
        l.layout = "jiao1.csb";
        l.layoutAlign = 2;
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

CareToolView* Jiao1View::getPanel() const {
    Jiao1ToolView* panel = Jiao1ToolView::Jiao1ToolViewInstance;
    return panel && panel->getParent() == this ? panel : nullptr;
}

void Jiao1View::onInitJiao() {
    for (const char* group : {"girl/jiaoshang/paopao", "girl/jiaoshang/yaogao", "girl/jiaoshang/shuizhu"})
        if (Node* g = getStageNode(group))
            for (Node* child : g->getChildren()) child->setOpacity(1);
    if (Node* dust = getStageNode("lizhi"))
        for (Node* child : dust->getChildren()) child->setVisible(false);
    if (Node* cream = getStageNode("girl/jiaoshang/hufushuang")) cream->setOpacity(1);
    if (Node* happy = getStageNode("girl/kaixin")) happy->setVisible(false);
    for (const char* name : {"tanchu", "pn_zhong"})
        if (Node* n = getStageNode(name)) n->setScale(0);
}
