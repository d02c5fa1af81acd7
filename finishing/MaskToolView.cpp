/*
 * Lets the child paint the face with brushes dragged from the panel, and keeps count of which
 * steps are done. A drag runs through onToolDropBegan, onToolDropMoved and onToolDropEnded: the
 * first accepts the tool and makes the dragged copy, the second paints at the tip that getTip
 * derives from that copy, the third checks whether Next is due. The kBrushes row found by the
 * tool's name supplies layer, canvas, paint, sound and step. Taps take a separate path through
 * onToolClick but set the same step flags.
 */
#include "finishing/MaskToolView.h"

#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "finishing/MaskView.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibReaderManager.h"

using engine::Node;
using engine::Vec2;

MaskToolView* MaskToolView::MaskToolViewInstance = nullptr;

namespace {

// These readers are stored in kBrushes as functions, not values, so a stroke takes the number
// QuibData holds at that moment.
int meiMao() { return QuibData::getInstance()->getMeiMao1(); }
int saiHong() { return QuibData::getInstance()->getSaiHong(); }
int jieMao() { return QuibData::getInstance()->getJieMao1(); }
int kouHong() { return QuibData::getInstance()->getKouHong(); }

const MaskToolView::Brush kBrushes[] = {
    {"meibi", "meimao", "lk_1/lk_zhuangban/lk_meimao1.png", "lk_1/lk_zhuangban/lk_meimao", &meiMao, "shua.mp3", 1},
    {"saihong_shua", "saihong", "lk_1/lk_zhuangban/lk_saihong0.png", "lk_1/lk_zhuangban/lk_saihong", &saiHong,
     "tumo.mp3", 2},
    {"jiemao_shua", "jiemao", "lk_1/lk_zhuangban/lk_jiemao0.png", "lk_1/lk_zhuangban/lk_jiemao", &jieMao, "shua.mp3",
     3},
    {"konghong", "kouhong", "lk_1/lk_zhuangban/lk_kouhong1.png", "lk_1/lk_zhuangban/lk_kouhong", &kouHong, "tumo.mp3",
     4},
};

// The pencil reaches out along its turned length: 0.55 of atan(pi / 4) of its width on each axis.
constexpr float kPencilReach = 0.55f * 0.66577375f;

// The page groups and where they stand, in the panel layout's space.
const char* const kPages[] = {"tool1", "tool2", "tool3"};
const float kPageX[] = {0, 680, 1360};
const Vec2 kPanelBgUp(346, 100.92f), kPanelBgDown(346, -300);
constexpr float kPanelSlideSeconds = 0.5f;

}  // namespace

MaskToolView::~MaskToolView() {
    if (MaskToolViewInstance == this) MaskToolViewInstance = nullptr;
}

const MaskToolView::Brush* MaskToolView::getBrush(const std::string& tool) {
    for (const Brush& brush : kBrushes)
        if (tool == brush.tool) return &brush;
    return nullptr;
}

void MaskToolView::onRun() {
    // A mode without layouts leaves the panel with no UI node, yet pages and step flags are still
    // set up. The two panel moves therefore check the UI node before using it.
    if (const MaskView::Layouts* layouts = MaskView::getLayouts(QuibData::getInstance()->getXuanZeType())) {
        Node* ui = QuibReaderManager::getNodeFromStudio(layouts->panel, ALIGN_CENTER, SCALE_SMALL);
        setUINode(ui);
        addChild(ui);
    }
    setMaxPage(3);
    onInitPage(false);
    stepFlags.reset(kStepCount);
    MaskToolViewInstance = this;
}

void MaskToolView::onExit() {
    blankLayers();
    if (MaskToolViewInstance == this) MaskToolViewInstance = nullptr;
    MoveToolView::onExit();
}

void MaskToolView::blankLayers() {
    // The canvas path is the key shared with onDrawImage: what is cleared here must be the same
    // string that the strokes were painted under.
    for (const Brush& brush : kBrushes) QuibDrawManager::getInstance()->onClearDrawImage(brush.canvas);
}

MaskView* MaskToolView::getStage() const { return dynamic_cast<MaskView*>(getParent()); }

void MaskToolView::showNextWhenDone() {
    if (allStepsDone() && !QuibButtonLayer::getInstance()->isNextShown()) QuibButtonLayer::getInstance()->onNextVisible(true);
}

// The offsets are shares of the copy's scaled size, so the tip keeps its place on the picture when
// the copy's scale changes.
Vec2 MaskToolView::getTip(const Vec2& finger) const {
    Node* node = getDropNode();
    engine::Sprite* copy = getDropingView();
    const Brush* brush = node ? getBrush(node->getName()) : nullptr;
    if (!brush || !copy) return finger;
    const float w = copy->getContentSize().width * copy->getScaleX();
    const float h = copy->getContentSize().height * copy->getScaleY();
    const std::string name = brush->tool;
    // A copy 100 wide paints about 36.6 to the left of the finger and 36.6 above it. The width
    // serves for both axes.
    if (name == "meibi") return finger + Vec2(-kPencilReach * w, kPencilReach * w);
    // A copy 100 wide and 40 high paints 115 to the left and 51.6 above.
    if (name == "saihong_shua") return finger + Vec2(-1.15f * w, 1.29f * h);
    return finger + Vec2(-0.5f * w, 0.5f * h);
}

// --- drags ---------------------------------------------------------------------------

bool MaskToolView::onToolDropBegan(engine::Touch* touch) {
    Node* tool = getClickNode();
    if (!tool || !touch || QuibLockManager::getInstance()->getNodeIsLock(tool)) return false;
    const std::string& name = tool->getName();
    // The comb has nothing to paint, so picking it up counts as its step and no drag starts. The
    // lock test above comes first, so a locked comb does not count.
    if (name == "shuzi") {
        setStep(kCombUsed);
        return false;
    }
    if (!getBrush(name)) return false;
    setDropNode(tool);
    onDropBegin(touch, name == "konghong" ? kLipstickPicture : "", false, false);
    engine::Sprite* copy = getDropingView();
    // Without a copy the pick-up is refused before drawing begins and before the pencil's step is
    // set.
    if (!copy) return false;
    QuibDrawManager::getInstance()->onDrawBegan(touch->getLocation());
    if (name == "meibi") {
        setStep(kPencilPickedUp);
        copy->setRotation(kPencilTurn);
    } else if (name == "saihong_shua") {
        // Held by its lower right corner, the picture reaches up and to the left, the same way its
        // tip offset in getTip points.
        copy->setAnchorPoint(Vec2(1, 0));
    }
    return true;
}

void MaskToolView::onToolDropMoved(engine::Touch* touch) {
    Node* node = getDropNode();
    const Brush* brush = node ? getBrush(node->getName()) : nullptr;
    if (!touch || !brush || !getDropingView()) return;
    const Vec2 tip = getTip(touch->getLocation());
    MaskView* stage = getStage();
    auto* layer = dynamic_cast<engine::Sprite*>(stage ? stage->getStageNode(std::string("face/") + brush->layer) : nullptr);
    // With a stored number of 3, the "saihong" brush paints with
    // "lk_1/lk_zhuangban/lk_saihong3.png".
    const std::string paint = brush->paintStem + std::to_string(brush->paintNumber()) + ".png";
    QuibDrawManager::getInstance()->onDrawImage(layer, tip, brush->canvas, paint, DRAWTYPE_COPY, kBrushRadius, true);
    // One move with the tip on the layer is enough for the step; how much has been painted is not
    // measured.
    if (layer && getIsClickNode(layer, tip)) {
        onPlayEffect(brush->sound);
        setStep(brush->flag);
    }
    onDropMove(touch);
}

void MaskToolView::onToolDropEnded(engine::Touch* touch) {
    showNextWhenDone();
    onDropEnd(touch);
}

// --- taps ----------------------------------------------------------------------------

void MaskToolView::onToolClick(engine::Touch*) {
    // Keeps the tapped node alive across onInitTool, as its name is read until the end of the
    // method.
    engine::RefPtr<Node> click(getClickNode());
    onInitTool();
    if (!isFreeTool(click.get())) return;
    const std::string& name = click->getName();
    if (name == "tongkong" || name == "saihong" || name == "jiemaogao") changeGRAYNodeToWhite(click.get());
    else onToolClickJump();
    if (name == "shuzi") setStep(kCombUsed);
    // A tap on one of these leaves Next alone, even with all the steps done; the check then waits
    // for the end of a drag or for a tap on another tool.
    for (const char* quiet : {"tongkong", "meibi", "saihong", "saihong_shua", "kouhong", "jiemaogao", "jiemao_shua"})
        if (name == quiet) return;
    showNextWhenDone();
}

// --- the panel out of sight and back ------------------------------------------------

void MaskToolView::addToolMoveDown(int page) {
    Node* ui = getUINode();
    Node* tools = getToolNode();
    // The page is checked before use because page - 1 indexes both kPages and kPageX.
    if (!ui || page < 1 || page > 3) return;
    if (Node* bg = ui->getChildByName("bg")) {
        bg->stopAllActions();
        bg->runAction(engine::EaseBackIn::create(engine::MoveTo::create(kPanelSlideSeconds, kPanelBgDown)));
    }
    // Only the height changes: page 2 goes to (680, -300), keeping its x of 680. EaseBackIn draws
    // the group back a little before it drops.
    if (Node* group = tools ? tools->getChildByName(kPages[page - 1]) : nullptr)
        group->runAction(
            engine::EaseBackIn::create(engine::MoveTo::create(kPanelSlideSeconds, Vec2(kPageX[page - 1], -300))));
    onPageTrue(false);
}

void MaskToolView::addToolMoveUp(int page) {
    Node* ui = getUINode();
    Node* tools = getToolNode();
    if (!ui || page < 1 || page > 3) return;
    if (Node* bg = ui->getChildByName("bg")) {
        bg->stopAllActions();
        bg->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kPanelSlideSeconds, kPanelBgUp)));
    }
    // The group rises at the x it has now, and EaseBackOut carries it slightly past 0 before it
    // settles.
    if (Node* group = tools ? tools->getChildByName(kPages[page - 1]) : nullptr)
        group->runAction(engine::EaseBackOut::create(
            engine::MoveTo::create(kPanelSlideSeconds, Vec2(group->getPositionX(), 0))));
    engine::WeakPtr<MaskToolView> self(this);
    // The wait runs on the panel itself, not on the page group, so the page dots return after 0.5
    // s even if the layout lacks that group.
    runAction(engine::Sequence::create(engine::DelayTime::create(kPanelSlideSeconds), engine::CallFunc::create([self] {
                                           if (MaskToolView* view = self.get()) view->onPageTrue(true);
                                       })));
}
