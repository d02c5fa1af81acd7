/*
 * Moves the player between three layouts: both hands side by side, one hand at the work spot, and
 * one enlarged nail. onTouchBegan picks the step. The step switches touches off, starts its moves
 * and leaves a callback that switches them on again, mostly through moveThen. The chosen side is
 * kept in QuibData, so currentHand, the hints and the way back all read it from there. Timed
 * callbacks hold the view weakly and do nothing once it is gone.
 */
#include "stages/hand/Shou3View.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibLog.h"
#include "framework/SelectOperateManager.h"
#include "stages/hand/Shou3ListView.h"
#include "stages/hand/Shou3ToolView.h"

using engine::Node;
using engine::Vec2;

Shou3View* Shou3View::Shou3ViewInstance = nullptr;

namespace {

engine::FiniteTimeAction* moveAndScale(float seconds, const Vec2& to, float sx, float sy) {
    return engine::Spawn::create(engine::MoveTo::create(seconds, to), engine::ScaleTo::create(seconds, sx, sy));
}

void scaleTo0(Node* node) {
    if (node) node->setScale(0);
}

// The hint jumps repeat forever, so they go on until they are stopped here, even when their group
// has been scaled to 0.
void stopChildren(Node* group) {
    if (group)
        for (Node* child : group->getChildren()) child->stopAllActions();
}

}  // namespace

Shou3View::~Shou3View() {
    if (Shou3ViewInstance == this) Shou3ViewInstance = nullptr;
}

// The layouts come first because onInitShou looks its nodes up in them. The static pointer is set
// last, so while the panel and the list are being built it does not yet point at this view.
void Shou3View::onRun() {
    addLayouts("shou3_bj.csb", "shou3.csb");
    addPanel(Shou3ToolView::create());
    onInitSound();
    onInitShou();
    addList(Shou3ListView::create());
    Shou3ViewInstance = this;
}

void Shou3View::onInitShou() {
    for (const char* name : {"right_tishi", "left_tishi", "dashouzhi", "anniu", "zuo_shou", "you_shou", "shuangshou"})
        scaleTo0(getStageNode(name));
    // The homes must be read before any hand moves; onBothHands sends the hands back to them.
    if (Node* left = getStageNode("shou_left")) leftHome = left->getPosition();
    if (Node* right = getStageNode("shou_right")) rightHome = right->getPosition();
}

Shou3ListView* Shou3View::getNailArtList() const { return dynamic_cast<Shou3ListView*>(getArtList()); }

// Finds the hand by the tag that onChooseHand or onSwitchHand stored. Other methods compare the
// same value with 1 for left and 2 for right, so the layout tags of "shou_left" and "shou_right"
// have to be 1 and 2.
Node* Shou3View::currentHand() const {
    Node* ui = getUINode();
    return ui ? ui->getChildByTag(QuibData::getInstance()->getShou3LeftOrRight()) : nullptr;
}

// The callback is the last link of the node's own action sequence, so calling stopAllActions on
// that node during the move also drops `then`, and with it the return of the touches. When the
// node is missing, `move` is not used and may be null; the view itself waits `seconds` and then
// calls `then`.
void Shou3View::moveThen(Node* node, engine::FiniteTimeAction* move, float seconds, void (Shou3View::*then)()) {
    engine::WeakPtr<Shou3View> self(this);
    engine::CallFunc* done = engine::CallFunc::create([self, then] {
        if (Shou3View* view = self.get()) (view->*then)();
    });
    if (node) {
        node->stopAllActions();
        node->runAction(engine::Sequence::create(move, done));
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(seconds), done));
    }
}

void Shou3View::onAddTiShi() {
    const int side = QuibData::getInstance()->getShou3LeftOrRight();
    // Any side other than 1 or 2 gives no hints, and the method ends without an effect.
    Node* hints = side == 1 ? getStageNode("left_tishi") : side == 2 ? getStageNode("right_tishi") : nullptr;
    if (!hints) return;
    hints->setScale(kHintScale);
    for (Node* hint : hints->getChildren()) {
        hint->stopAllActions();
        // The jump has a zero offset, so each hint lands where it started and does not drift
        // however often it repeats. Stopping the old actions first keeps a second call from
        // stacking two jumps on one hint.
        hint->runAction(engine::RepeatForever::create(engine::JumpBy::create(kMoveSeconds, Vec2(), kHintJump, 1)));
    }
}

// --- layers ------------------------------------------------------------------------

void Shou3View::resetLayer(const char* layer) {
    // For "yanse" the key ends in "pn_yanse0.png". It must stay equal to the key
    // Shou3ToolView::paintAt builds for the same layer, or the clearing would miss the picture
    // being painted.
    const std::string key = std::string(Shou3ToolView::kNailFolder) + "pn_" + layer + "0.png";
    QuibDrawManager::getInstance()->onClearDrawImage(key);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(getStageNode(std::string("dashouzhi/zhijia/") + layer)))
        sprite->setTexture(key);
}

void Shou3View::onYanSe() { resetLayer("yanse"); }
void Shou3View::onLiangFen() { resetLayer("liangfen"); }
void Shou3View::onHuaWen() { resetLayer("huawen"); }

// --- touches -----------------------------------------------------------------------

bool Shou3View::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch || !touchEnabled) return false;
    // Keeps the view alive until the handler returns, even if a step called from here releases it
    // elsewhere.
    engine::RefPtr<Node> keep(this);
    const Vec2 p = touch->getLocation();
    Node* left = getStageNode("shou_left");
    Node* right = getStageNode("shou_right");
    // A hand can be chosen only while it is smaller than full size: 0.8 at home passes, 1 at the
    // work spot does not. The test reads the y scale because the left hand is mirrored and its x
    // scale is negative.
    if (leftSelectable && left && left->getScaleY() < 1 && getIsClickNode(left, p)) {
        onChooseHand(1);
        return false;
    }
    if (rightSelectable && right && right->getScaleY() < 1 && getIsClickNode(right, p)) {
        onChooseHand(2);
        return false;
    }
    Node* big = getBigFinger();
    // Nails react only while the big finger is below full size, so a nail of the hand cannot be
    // picked while an enlarged one is being dressed.
    if (Node* hand = currentHand(); hand && big && big->getScale() < 1 && nailTapEnabled) {
        for (Node* nail : hand->getChildren()) {
            if (nail->getName() == "zhijia" && getIsClickNode(nail, p)) {
                onTapNail(nail);
                return false;
            }
        }
    }
    // Decorations come before the buttons, even one lying over a button.
    if (Node* decorations = getStageNode("dashouzhi/zhijia/zhuangshi")) {
        for (Node* decoration : decorations->getChildren()) {
            if (getIsClickNodeRect(decoration, p, kDecorationReach)) {
                SelectOperateManager::getInstance()->addSelectOperate(decoration, kFrameLeftBottom, kFrameRightTop);
                return false;
            }
        }
    }
    if (getIsClickNode(getStageNode("anniu/duihao"), p)) onSaveFinger();
    else if (getIsClickNode(getStageNode("anniu/all"), p)) onCopyToAll();
    else if (getIsClickNode(getStageNode("anniu/clear"), p)) onClearFinger();
    else if (getIsClickNode(getStageNode("zuo_shou"), p)) onSwitchHand(1);
    else if (getIsClickNode(getStageNode("you_shou"), p)) onSwitchHand(2);
    else if (getIsClickNode(getStageNode("shuangshou"), p)) onBothHands();
    // A touch on nothing leaves handsReady as it is, so the hands are still taken
    // when the stage is left from the both-hands layout.
    return false;
}

void Shou3View::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::WeakPtr<Shou3View> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(kNailSnapshotDelay), engine::CallFunc::create([self] {
                                           if (Shou3View* view = self.get()) view->onSaveShouZhi();
                                       })));
    setClickNode(nullptr);
}

// --- choosing a hand ---------------------------------------------------------------

void Shou3View::onPutBigFingerAway() {
    if (Node* big = getBigFinger()) {
        big->stopAllActions();
        big->setScale(0);
    }
}

void Shou3View::onFoldHandButtons() {
    for (const char* name : {"zuo_shou", "you_shou", "shuangshou"})
        if (Node* button = getStageNode(name))
            button->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kMoveSeconds, 0)));
}

// Takes 1 for left and 2 for right. Touches stay off until the other hand has left and
// onHandArrived runs; both moves last 0.5 s, so the chosen hand arrives at the same time.
void Shou3View::onChooseHand(int side) {
    handsReady = false;
    touchEnabled = false;
    (side == 1 ? leftSelectable : rightSelectable) = false;
    onPutBigFingerAway();
    Node* chosen = getStageNode(side == 1 ? "shou_left" : "shou_right");
    Node* other = getStageNode(side == 1 ? "shou_right" : "shou_left");
    if (chosen) QuibData::getInstance()->setShou3LeftOrRight(chosen->getTag());
    if (chosen) {
        chosen->stopAllActions();
        // An x scale of -1 keeps the left hand mirrored at full size.
        chosen->runAction(moveAndScale(kMoveSeconds, kWorkSpot, side == 1 ? -1.0f : 1.0f, 1.0f));
    }
    if (Node* buttons = getStageNode("anniu")) buttons->setVisible(false);
    // The left hand leaves to the left when the right one is chosen first.
    const float exitX = side == 1 ? kRightExitX : kLeftExitX;
    // Choosing the left hand sends the right one to x 1200, and choosing the right hand sends the
    // left one to x -500. The height stays the same. Without the other hand there is no position
    // to build a move from, so null is passed and moveThen only waits.
    moveThen(other,
             other ? engine::MoveTo::create(kMoveSeconds, Vec2(exitX, other->getPositionY())) : nullptr,
             kMoveSeconds, &Shou3View::onHandArrived);
}

void Shou3View::onHandArrived() {
    onAddTiShi();
    touchEnabled = true;
    nailTapEnabled = true;
}

// --- a nail ------------------------------------------------------------------------

void Shou3View::onTapNail(Node* nail) {
    handsReady = false;
    Node* big = getBigFinger();
    onPutBigFingerAway();
    Node* leftHints = getStageNode("left_tishi");
    Node* rightHints = getStageNode("right_tishi");
    stopChildren(leftHints);
    stopChildren(rightHints);
    touchEnabled = false;
    if (Node* buttons = getStageNode("anniu")) buttons->setVisible(false);
    QuibData::getInstance()->setShou3Type(nail->getTag());
    // The big finger shows the current shape with blank layers.
    addShou3XingZhuang(false, nullptr, Vec2());
    scaleTo0(leftHints);
    scaleTo0(rightHints);
    if (Node* hand = currentHand()) {
        hand->stopAllActions();
        hand->runAction(moveAndScale(kMoveSeconds, kUnderWorkSpot, 0, 0));
    }
    moveThen(big, moveAndScale(kMoveSeconds, kBigFingerSpot, 1, 1), kMoveSeconds, &Shou3View::onBigFingerArrived);
}

void Shou3View::onBigFingerArrived() {
    setPanelVisible(true);
    if (Node* buttons = getStageNode("anniu")) {
        buttons->stopAllActions();
        buttons->setVisible(true);
        // The first time, the buttons grow from the scale 0 set in onInitShou, half a second after
        // the finger arrives. Later they are hidden only by visibility and keep the scale they
        // reached, so setVisible is enough to show them. Touches do not wait for this growth.
        buttons->runAction(engine::Sequence::create(engine::DelayTime::create(kMoveSeconds),
                                                    engine::EaseBackOut::create(engine::ScaleTo::create(kMoveSeconds, 1))));
    }
    touchEnabled = true;
}

// Blanks the three painted layers and removes the decorations. The nail keeps its shape, and the
// panel's step flags are not touched.
void Shou3View::onClearFinger() {
    onYanSe();
    onLiangFen();
    onHuaWen();
    if (Node* decorations = getStageNode("dashouzhi/zhijia/zhuangshi")) decorations->removeAllChildren();
}

// --- tick and all ------------------------------------------------------------------

void Shou3View::onSaveFinger() {
    if (Node* buttons = getStageNode("anniu")) buttons->setVisible(false);
    touchEnabled = false;
    nailTapEnabled = false;
    QuibLog::debug("Shou3View", "hahahahhaha");
    // Taken now: a shape or decoration chosen since the last stroke goes too, and
    // a nail that was never stroked does not get an older nail's picture.
    onSaveShouZhi();
    addSaveShouZhi();
    hideList();
    setPanelVisible(false);
    if (Node* big = getBigFinger()) {
        big->stopAllActions();
        big->runAction(moveAndScale(kMoveSeconds, kBigFingerExit, 0, 0));
    }
    engine::WeakPtr<Shou3View> self(this);
    // The finger needs 0.5 s to leave and the hand returns after 0.6 s, so 0.1 s lies between the
    // two moves.
    runAction(engine::Sequence::create(engine::DelayTime::create(kTickReturnSeconds), engine::CallFunc::create([self] {
                                           if (Shou3View* view = self.get()) view->onBackToHand(false);
                                       })));
}

void Shou3View::onCopyToAll() {
    touchEnabled = false;
    nailTapEnabled = false;
    setPanelVisible(false);
    hideList();
    // The capture has to come before the paste, as in onSaveFinger, so that every nail gets the
    // present state of the big one.
    onSaveShouZhi();
    addSaveAllShouZhi();
    if (Node* big = getBigFinger()) {
        big->stopAllActions();
        big->runAction(engine::ScaleTo::create(kAllSeconds, 0));
    }
    if (Node* buttons = getStageNode("anniu")) buttons->setVisible(false);
    engine::WeakPtr<Shou3View> self(this);
    // The wait equals the shrinking time of 0.4 s, so the hand starts back just as the finger has
    // vanished.
    runAction(engine::Sequence::create(engine::DelayTime::create(kAllSeconds), engine::CallFunc::create([self] {
                                           if (Shou3View* view = self.get()) view->onBackToHand(true);
                                       })));
}

// Brings the hand back from where onTapNail left it, at scale 0 under the work spot. With the left
// hand after a tick, the scale jumps to (-1, 1) and the hand slides from y -459.8 up to 459.8. Any
// side other than 2 is treated as left.
void Shou3View::onBackToHand(bool afterAll) {
    const int side = QuibData::getInstance()->getShou3LeftOrRight();
    Node* hand = getStageNode(side == 2 ? "shou_right" : "shou_left");
    const float sx = side == 2 ? 1.0f : -1.0f;
    if (hand) {
        hand->stopAllActions();
        // After "all" both hands grow back; after the tick only the right one does,
        // the left one takes its (mirrored) size at once and moves.
        if (afterAll || side == 2) {
            hand->runAction(moveAndScale(kMoveSeconds, kWorkSpot, sx, 1));
        } else {
            hand->setScale(sx, 1);
            hand->runAction(engine::MoveTo::create(kMoveSeconds, kWorkSpot));
        }
    }
    // The button to the other hand, then touches again; and the both-hands button.
    Node* other = getStageNode(side == 2 ? "zuo_shou" : "you_shou");
    moveThen(other, engine::EaseBackOut::create(engine::ScaleTo::create(kMoveSeconds, 1)), kMoveSeconds,
             &Shou3View::onButtonsShown);
    if (Node* both = getStageNode("shuangshou")) {
        both->stopAllActions();
        both->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kMoveSeconds, 1)));
    }
}

// Only touches in general come back. nailTapEnabled, switched off by the tick and by "all", stays
// off until a hand arrives through onHandArrived or both hands are laid out.
void Shou3View::onButtonsShown() { touchEnabled = true; }

// --- the other hand, both hands ----------------------------------------------------

void Shou3View::onSwitchHand(int side) {
    handsReady = false;
    if (side == 2) hideList();
    onPutBigFingerAway();
    onFoldHandButtons();
    touchEnabled = false;
    Node* chosen = getStageNode(side == 1 ? "shou_left" : "shou_right");
    Node* other = getStageNode(side == 1 ? "shou_right" : "shou_left");
    if (chosen) {
        QuibData::getInstance()->setShou3LeftOrRight(chosen->getTag());
        chosen->stopAllActions();
        if (side == 1) {
            // The left hand takes its full mirrored size at once and only slides in, while the
            // right one is scaled during its move.
            chosen->setScale(-1, 1);
            chosen->runAction(engine::MoveTo::create(kMoveSeconds, kWorkSpot));
        } else {
            chosen->runAction(moveAndScale(kMoveSeconds, kWorkSpot, 1, 1));
        }
    }
    // Either way the hand that leaves goes off to the right.
    moveThen(other,
             other ? engine::MoveTo::create(kMoveSeconds, Vec2(kRightExitX, other->getPositionY())) : nullptr,
             kMoveSeconds, &Shou3View::onHandArrived);
}

// Returns both hands to their homes at scale 0.8, the left one mirrored with -0.8. Being below 1
// again is what lets onTouchBegan accept them as choices.
void Shou3View::onBothHands() {
    handsReady = false;
    hideList();
    onPutBigFingerAway();
    onFoldHandButtons();
    touchEnabled = false;
    if (Node* right = getStageNode("shou_right")) {
        right->stopAllActions();
        right->runAction(moveAndScale(kMoveSeconds, rightHome, kHomeScale, kHomeScale));
    }
    Node* left = getStageNode("shou_left");
    moveThen(left, moveAndScale(kMoveSeconds, leftHome, -kHomeScale, kHomeScale), kMoveSeconds,
             &Shou3View::onBothHandsDone);
    engine::WeakPtr<Shou3View> self(this);
    // handsReady has its own timer on the view, so it turns true after 0.5 s whatever happens to
    // the left hand's action.
    runAction(engine::Sequence::create(engine::DelayTime::create(kMoveSeconds), engine::CallFunc::create([self] {
                                           if (Shou3View* view = self.get()) view->handsReady = true;
                                       })));
    if (!isNextShown()) QuibButtonLayer::getInstance()->onNextVisible(true);
}

// Nail taps are allowed here too, but onTouchBegan tests the hands first, so a touch on a nail
// that lies on a selectable hand chooses the hand.
void Shou3View::onBothHandsDone() {
    touchEnabled = true;
    nailTapEnabled = true;
    leftSelectable = true;
    rightSelectable = true;
}

void Shou3View::onLeavingScene(CURRENTSCENE scene) {
    // handsReady is true from the start, so leaving without touching a hand captures both as well.
    // Leaving in the middle of a move, or with one hand at the work spot, captures nothing.
    if (scene != kSceneNailArt || QuibData::getInstance()->getXuanZeType() != 1 || !getHandsReady()) return;
    onSaveLeftShou();
    onSaveRightShou();
}
