/*
 * Drives the anklet stage by touch: the tick closes a foot, "you" brings the right one and
 * "shuang" shows both. The side kept in QuibData decides which foot a gem goes to and what the
 * tick offers. The tick count, raised by a tick on the left foot and by the change of foot, must
 * be 2 before "shuang" is offered.
 */
#include "stages/foot/JiaoLianView.h"

#include "engine/Touch.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "stages/foot/JiaoLianListView.h"
#include "stages/foot/JiaoLianToolView.h"

using engine::Node;

// Null when there is no list or it is of another kind, so the result needs a test.
JiaoLianListView* JiaoLianView::getAnkletList() const { return dynamic_cast<JiaoLianListView*>(getJewelList()); }

JiaoLianToolView* JiaoLianView::getAnkletPanel() const { return dynamic_cast<JiaoLianToolView*>(getPanel()); }

void JiaoLianView::onRun() {
    addLayouts("jiao5_bj.csb", "jiao5.csb", ALIGN_BOTTOM_CENTER);
    addPanel(JiaoLianToolView::create());
    onInitSound();
    addList(JiaoLianListView::create());

    QuibData* data = QuibData::getInstance();
    data->setJiaolianLeftRight(1);
    for (const char* button : {"duihao", "you", "zuo", "shuang"})
        if (Node* node = getStageNode(button)) node->setScale(0);
    if (Node* left = getFoot(1)) left->setVisible(true);
    if (Node* right = getFoot(2)) right->setVisible(false);
    data->setisSaveYouJiao(false);
    data->setisLevel5(true);
    addSaveLeftJiao();
    addSaveRightJiao();
}

bool JiaoLianView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch || !stageOpen) return false;
    const engine::Vec2 point = touch->getLocation();
    // Runs first, so the tests below see the scales the tick has just left.
    if (getIsClickNode(getStageNode("duihao"), point)) onTick();
    // Then, whether or not the tick acted, "you", and only if it missed, "shuang".
    if (getIsClickNode(getStageNode("you"), point)) onRightFoot();
    else if (getIsClickNode(getStageNode("shuang"), point)) onBothFeet();
    return false;
}

void JiaoLianView::onTick() {
    if (Node* tick = getStageNode("duihao")) {
        // The pulse has to stop before the scale is set, or its next step would scale the tick up
        // again.
        tick->stopAllActions();
        tick->setScale(0);
    }
    hideList();
    // One tick a foot: nothing can be used on it again.
    if (JiaoLianToolView* tools = getAnkletPanel()) tools->setAllToolsGrey();
    const int side = QuibData::getInstance()->getJiaolianLeftRight();
    // The left foot's tick makes the count 1 and onRightFoot makes it 2, so the tick on the right
    // foot passes the second test.
    if (side == 1) {
        startPulse(getStageNode("you"));
        ++tickCount;
    } else if (side == 2 && tickCount == 2) {
        startPulse(getStageNode("shuang"));
    }
}

void JiaoLianView::onRightFoot() {
    // The tick greyed the tools; without white here the right foot's steps could not start.
    if (JiaoLianToolView* tools = getAnkletPanel())
        if (Node* anklet = tools->getTool("shoulian"); anklet && !isWhite(anklet))
            anklet->setColor(engine::Color3B::WHITE);
    QuibData* data = QuibData::getInstance();
    data->setisSaveYouJiao(true);
    // From here gems go to the right foot and the tick takes its second branch.
    data->setJiaolianLeftRight(2);
    if (Node* you = getStageNode("you")) {
        you->stopAllActions();
        you->setScale(0);
    }
    if (Node* left = getFoot(1)) left->setVisible(false);
    if (Node* right = getFoot(2)) right->setVisible(true);
    ++tickCount;
}

void JiaoLianView::onBothFeet() {
    if (Node* both = getStageNode("shuang")) {
        both->stopAllActions();
        both->setScale(0);
    }
    if (Node* left = getFoot(1)) {
        left->setVisible(true);
        left->setPosition(kBothLeft);
    }
    if (Node* right = getFoot(2)) {
        right->setVisible(true);
        right->setPosition(kBothRight);
    }
    hideList();
    setPanelVisible(false);
    // Later touches now return at the top of onTouchBegan, so the feet stay as placed here.
    stageOpen = false;
    if (!isNextShown()) QuibButtonLayer::getInstance()->onNextVisible(true);
}

void JiaoLianView::onSetGem(int tool) {
    Node* foot = getFoot(QuibData::getInstance()->getJiaolianLeftRight());
    // One gem slot a foot, its opacity as the layout has it; a later gem replaces it.
    setGem(foot ? foot->getChildByName("baoshi") : nullptr, tool);
}

void JiaoLianView::onAddBaoShi1() { onSetGem(1); }

void JiaoLianView::onAddBaoShi2() { onSetGem(2); }

void JiaoLianView::onLeavingScene(CURRENTSCENE scene) {
    if (scene != kSceneJewellery || QuibData::getInstance()->getXuanZeType() == 1) return;
    onSaveShowLeftJiao();
    onSaveShowRightJiao();
}
