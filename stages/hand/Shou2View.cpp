/*
 * Supplies the shared care stage with its layout names and tool panel, and runs the soak from
 * petals to towel. onInitJiao first records where the petals belong and lifts them out of the way.
 * Later onAddShiZhong starts the clock, and the clock's end calls onRemovePen, which swaps the
 * basin for the towel and the trickling drops. Each of these two steps has its own flag, so a
 * repeated call does nothing.
 */
#include "stages/hand/Shou2View.h"

#include "engine/ActionInterval.h"
#include "framework/StepOpacity.h"
#include "stages/hand/Shou2ToolView.h"

using engine::Node;
using engine::Vec2;

Shou2View* Shou2View::Shou2ViewInstance = nullptr;

Shou2View::~Shou2View() {
    // A newer view may already own the pointer, so only the owner clears it.
    if (Shou2ViewInstance == this) Shou2ViewInstance = nullptr;
}

const CareStageView::Look& Shou2View::getLook() const {
    static const Look look = [] {
        Look l;
        l.background = "shou1_bj.csb";
        l.layout = "shou2.csb";
        l.layoutAlign = ALIGN_BOTTOM_CENTER;
        l.creamLayer = "shou/hufushuang";
        l.sadFace = "nanguo";
        l.happyFace = "kaixin";
        l.popup = "pn_tanchu";
        l.eyes = "biyan";
        l.blink = Blink::Always;
        l.tapFadeTo = 1;
        l.doneSound = "girl.mp3";
        return l;
    }();
    return look;
}

void Shou2View::onRun() {
    CareStageView::onRun();
    Shou2ViewInstance = this;
}

void Shou2View::onPlacementFix() {
    Node* hand = getStageNode("shou/pn_shou_2");
    if (!hand) return;
    hand->setPositionY(hand->getPositionY() - 200);
    // Runs after the hand has been lowered by 200, so that the shadow takes the new place and not
    // the old one.
    if (Node* shadow = getStageNode("shou/pn_yz_1")) shadow->setPosition(hand->getPosition());
}

CareToolView* Shou2View::createPanel() { return Shou2ToolView::create(); }

CareToolView* Shou2View::getPanel() const { return ownPanel(Shou2ToolView::Shou2ToolViewInstance); }

void Shou2View::onInitJiao() {
    if (Node* basin = getStageNode("shou/shuipian"))
        for (Node* child : basin->getChildren()) {
            child->setOpacity(kOpacityPending);
            if (child->getName() != "pn_huaban") continue;
            // The spot is stored before the petal is raised: a petal laid out at y 300 is recorded
            // as 300 and then waits at 1300. Swapping the two lines would record the raised place
            // as the landing place.
            petalSpots.push_back(child->getPosition());
            child->setPositionY(child->getPositionY() + 1000);
        }
    setChildrenOpacity({"shou/shuizhu"}, kOpacityPending);
    hideChildren({"shou/zhijia", "shou/lizhi", "shou/lizhi2"});
    if (Node* n = getStageNode("shou/pn_lianpan")) n->setOpacity(kOpacityPending);
}

void Shou2View::onAddShiZhong() {
    if (soakStarted_) return;
    soakStarted_ = true;
    // Without the clock the soak ends at once.
    runClock(4.5f, nullptr, [this] { onRemovePen(); });
}

void Shou2View::onRemovePen() {
    if (soakEnded_) return;
    soakEnded_ = true;
    for (const char* name : {"shou/shuipian/pn_lianpen", "shou/pn_lianpan"})
        if (Node* n = getStageNode(name)) n->setOpacity(kOpacityPending);
    if (Node* basin = getStageNode("shou/shuipian")) basin->setVisible(false);
    if (CareToolView* panel = getPanel()) panel->addTool("maojin");
    if (Node* drops = getStageNode("shou/shuizhu"))
        for (Node* drop : drops->getChildren()) {
            drop->runAction(engine::FadeTo::create(0.5f, kOpacityShown));
            CareToolView::addTrickle(drop, 0);
        }
}
