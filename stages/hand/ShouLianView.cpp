/*
 * Runs the ring stage as a round of finger, ring, gem and tick, first on the left hand and then on
 * the right. The active side and the chosen finger are kept in QuibData, where the later steps
 * read them back. Tags tie the parts together: a finger area, its arrow and its gem slot carry the
 * same one. onChooseFinger closes canChooseFinger, onTick and onRightHand open it again, and
 * onBothHands ends the round. onRun has to record the arrows' places before they start hopping,
 * since later hops begin there.
 */
#include "stages/hand/ShouLianView.h"

#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectManager.h"
#include "framework/StepOpacity.h"
#include "stages/hand/ShouLianListView.h"
#include "stages/hand/ShouLianToolView.h"

using engine::Node;
using engine::Vec2;

namespace {
// Indexed by side, so entry 0 only fills the gap: side 2 gives "zhijia_right".
const char* const kFingerAreas[] = {"", "zhijia_left", "zhijia_right"};
}  // namespace

ShouLianListView* ShouLianView::getRingList() const { return dynamic_cast<ShouLianListView*>(getJewelList()); }

ShouLianToolView* ShouLianView::getRingPanel() const { return dynamic_cast<ShouLianToolView*>(getPanel()); }

// Gives a copy of the child list, empty when the hand or its arrow group is missing, so callers
// can loop without a null check.
std::vector<Node*> ShouLianView::arrowsOf(int side) const {
    Node* hand = getHand(side);
    Node* arrows = hand ? hand->getChildByName("jiantou") : nullptr;
    return arrows ? std::vector<Node*>(arrows->getChildren()) : std::vector<Node*>();
}

void ShouLianView::onRun() {
    addLayouts("shou5_bj.csb", "shou5.csb", ALIGN_CENTER);
    addPanel(ShouLianToolView::create());
    onInitSound();
    addList(ShouLianListView::create());

    QuibData* data = QuibData::getInstance();
    // onRightHand turns this to true once the player moves on to the right hand.
    data->setisSaveYouShou(false);
    data->setisLevel5(true);
    // Into this stage's own hands on every visit: after a showcase the flags would
    // send the right hand to the showcase's "shou_right", which is not here.
    pasteIntoRingHand(1);
    pasteIntoRingHand(2);

    for (const char* button : {"zuo", "you", "shuangshou", "duihao"})
        if (Node* node = getStageNode(button)) node->setVisible(false);

    data->setShouLianLeftisRight(1);
    if (Node* right = getHand(2)) right->setVisible(false);
    for (Node* arrow : arrowsOf(2)) {
        still(arrow);
        arrowHomes.push_back(arrow->getPosition());
    }
    for (Node* arrow : arrowsOf(1)) {
        // Recorded before hop starts, because a running jump moves the arrow away from its place.
        leftArrowHomes.push_back(arrow->getPosition());
        hop(arrow, arrow->getPosition());
    }
    // Every gem slot starts empty.
    for (int side : {1, 2}) {
        Node* hand = getHand(side);
        // This opacity also serves as the record of an empty slot: onTick compares it with
        // kOpacityShown to see which fingers have a gem.
        if (Node* slots = hand ? hand->getChildByName("baoshi") : nullptr)
            for (Node* slot : slots->getChildren()) slot->setOpacity(kOpacityPending);
    }
}

bool ShouLianView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch || isNextShown()) return false;
    const Vec2 point = touch->getLocation();
    // Fingers are tried before the buttons. While the choice is closed, a touch on the tick
    // therefore only reopens it and cannot also pick a finger lying under the button.
    onChooseFinger(point);
    // Then, in the same touch, the first button under the finger.
    if (Node* tick = getStageNode("duihao"); getIsClickNode(tick, point)) onTick();
    else if (Node* you = getStageNode("you"); getIsClickNode(you, point)) onRightHand();
    else if (Node* both = getStageNode("shuangshou"); getIsClickNode(both, point)) onBothHands();
    return false;
}

void ShouLianView::onChooseFinger(const Vec2& point) {
    if (!canChooseFinger) return;
    QuibData* data = QuibData::getInstance();
    const int side = data->getShouLianLeftisRight();
    // Keeps the index into kFingerAreas within 1 and 2.
    if (side != 1 && side != 2) return;
    Node* areas = getStageNode(kFingerAreas[side]);
    if (!areas) return;
    for (Node* area : areas->getChildren()) {
        if (!getIsClickNode(area, point)) continue;
        // Holds the choice on this finger until the tick or the right hand reopens it. The area's
        // tag becomes the finger number: an area tagged 3 makes onSetGem look for the slot tagged
        // 3.
        canChooseFinger = false;
        data->setShouZhi(area->getTag());
        ShouLianToolView* tools = getRingPanel();
        // A ring box that is already white, as for a second finger on the same hand, gets no new
        // sparkle.
        if (Node* ring = tools ? tools->getTool("shoulian") : nullptr; ring && !isWhite(ring)) {
            ring->setColor(engine::Color3B::WHITE);
            QuibEffectManager::getInstance()->addFinishedPar(ring);
        }
        // Only the chosen finger's arrow keeps hopping.
        for (Node* arrow : arrowsOf(side))
            if (arrow->getTag() != area->getTag()) still(arrow);
        // One touch picks one finger, even where two areas overlap.
        return;
    }
}

void ShouLianView::onTick() {
    if (Node* tick = getStageNode("duihao")) {
        tick->stopAllActions();
        tick->setVisible(false);
    }
    hideList();
    canChooseFinger = true;
    // On the left hand the arrows come back over the fingers still without a gem.
    if (QuibData::getInstance()->getShouLianLeftisRight() != 1) return;
    Node* hand = getHand(1);
    Node* slots = hand ? hand->getChildByName("baoshi") : nullptr;
    const std::vector<Node*> arrows = arrowsOf(1);
    for (size_t i = 0; i < arrows.size(); ++i) {
        // Two keys are in use here: the tag pairs an arrow with its gem slot, while the index i
        // finds its home, which onRun stored in child order. Reordering the arrows at run time
        // would mix up the homes.
        Node* slot = childTagged(slots, arrows[i]->getTag());
        if (!slot) continue;
        if (slot->getOpacity() == kOpacityShown) still(arrows[i]);
        else {
            arrows[i]->setOpacity(kOpacityShown);
            hop(arrows[i], i < leftArrowHomes.size() ? leftArrowHomes[i] : arrows[i]->getPosition());
        }
    }
}

void ShouLianView::onRightHand() {
    QuibData* data = QuibData::getInstance();
    // Set first, since the panel and onSetGem take the hand to work on from this value.
    data->setShouLianLeftisRight(2);
    data->setisSaveYouShou(true);
    if (Node* right = getHand(2)) right->setVisible(true);
    if (Node* left = getHand(1)) left->setVisible(false);
    if (Node* you = getStageNode("you")) you->setVisible(false);
    if (Node* tick = getStageNode("duihao")) {
        // Removes the pulse as well as the button; startPulse would refuse to begin a new one
        // while the old one was still attached.
        tick->stopAllActions();
        tick->setVisible(false);
    }
    canChooseFinger = true;
    hideList();
    // The new hand starts from the beginning: with these three grey, a finger has to be tapped
    // before the ring list opens again.
    if (ShouLianToolView* tools = getRingPanel())
        for (const char* name : {"shoulian", "baoshi1", "baoshi2"}) tools->setToolGrey(name);
    for (Node* arrow : arrowsOf(1)) still(arrow);
    // Each arrow back where it stood; one without a recorded place stays put.
    const std::vector<Node*> arrows = arrowsOf(2);
    for (size_t i = 0; i < arrows.size(); ++i) {
        arrows[i]->setOpacity(kOpacityShown);
        hop(arrows[i], i < arrowHomes.size() ? arrowHomes[i] : arrows[i]->getPosition());
    }
}

void ShouLianView::onBothHands() {
    // Both sides are stilled, so no arrow goes on hopping while its hand moves to the middle of
    // the scene.
    for (int side : {1, 2})
        for (Node* arrow : arrowsOf(side)) still(arrow);
    hideList();
    if (ShouLianToolView* tools = getRingPanel()) tools->setAllToolsGrey();
    if (Node* both = getStageNode("shuangshou")) {
        both->stopAllActions();
        // Shrinks the button to nothing instead of hiding it at once, so it stays visible during
        // the animation.
        both->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kBothSeconds, 0)));
    }
    for (const char* button : {"you", "zuo", "duihao"})
        if (Node* node = getStageNode(button)) node->setVisible(false);
    setPanelVisible(false);
    canChooseFinger = false;
    const struct {
        int side;
        Vec2 at;
        float scaleX;
    } kPlaces[] = {{2, kBothRight, kBothScale}, {1, kBothLeft, -kBothScale}};
    for (const auto& place : kPlaces) {
        Node* hand = getHand(place.side);
        if (!hand) continue;
        hand->setVisible(true);
        // Spawn runs the move and the scaling together, so both end after 0.5 s. The left hand
        // finishes at -0.8 by 0.8, the right one at 0.8 by 0.8.
        hand->runAction(engine::Spawn::create(engine::MoveTo::create(kBothSeconds, place.at),
                                              engine::ScaleTo::create(kBothSeconds, place.scaleX, kBothScale)));
    }
    if (!isNextShown()) QuibButtonLayer::getInstance()->onNextVisible(true);
}

void ShouLianView::onSetGem(int tool) {
    QuibData* data = QuibData::getInstance();
    Node* hand = getHand(data->getShouLianLeftisRight());
    Node* slot = childTagged(hand ? hand->getChildByName("baoshi") : nullptr, data->getShouZhi());
    // A finger holds one gem: a later one replaces it.
    if (setGem(slot, tool)) slot->setOpacity(kOpacityShown);
}

void ShouLianView::onAddBaoShi1() { onSetGem(1); }

void ShouLianView::onAddBaoShi2() { onSetGem(2); }

void ShouLianView::onLeavingScene(CURRENTSCENE scene) {
    // The hands are captured only when both conditions hold; leaving another scene, or this one in
    // another mode, saves nothing here.
    if (scene != kSceneJewellery || QuibData::getInstance()->getXuanZeType() != 1) return;
    onSaveShowLeftShou();
    onSaveShowRightShou();
}
