/*
 * Turns one finger's path over the shelf into a tap or a drag. The start of a touch stores its
 * position and the picked node; a move far enough offers that node to the stage, and once the
 * stage accepts, the click node is cleared. From then on an empty click node means a drag: further
 * moves and the lift go to the drop hooks instead of the tap branch. Places recorded on entering
 * the scene let the motion helpers put tools back, matched by group name, tool name and tag.
 */
#include "framework/ToolView.h"

#include <cmath>
#include <optional>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "framework/CollectionManager.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"

using engine::Node;
using engine::Vec2;

namespace {

const char* const kToolName = "tool";
const char* const kUpName = "up";
const char* const kBgName = "bg";
const char* const kShadowName = "yingzi";

float smallScale() { return QuibScreenManager::getInstance()->getScreenSmallScale(); }

// The length test has to come first: for a shorter string the unsigned subtraction would wrap and
// compare would throw std::out_of_range.
bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// A copy: callbacks of the walk may change the tree.
std::vector<Node*> childrenOf(Node* node) { return node ? node->getChildren() : std::vector<Node*>{}; }

}  // namespace

// Whole names are compared, so a tool called "beizi_1" can still be picked.
bool ToolView::isSkippedName(const std::string& name) {
    return name == "noclick" || name == "yingzi" || name == "ps_shui" || name == "beizi_";
}

// A shadow is matched by tag among the node's siblings, so tools of one group that share a tag
// also share their shadows. A node without a parent is ignored.
void ToolView::showShadows(Node* node, bool visible) {
    Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    for (Node* sibling : parent->getChildren())
        if (sibling->getName() == kShadowName && sibling->getTag() == node->getTag()) sibling->setVisible(visible);
}

Node* ToolView::getToolNode() const {
    Node* ui = getUINode();
    return ui ? ui->getChildByName(kToolName) : nullptr;
}

// --- recording -----------------------------------------------------------------------------

void ToolView::onEnter() {
    // Every child of a group is recorded, shadows and box halves included, so onInitTool can put
    // those back too.
    QuibBaseView::onEnter();
    for (Node* group : childrenOf(getToolNode()))
        for (Node* tool : group->getChildren())
            toolPositions.push_back(TOOLPOSITION{group->getName() + tool->getName(), tool->getTag(),
                                                 tool->getPosition(), tool->getRotation()});
}

// --- touches ---------------------------------------------------------------------------------

bool ToolView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The node of the last touch stays set after a tap, so it is dropped here before a new search;
    // a touch that hits nothing then leaves none behind.
    setClickNode(nullptr);
    if (!touch) return false;
    touchStart = touch->getLocation();
    // Groups are searched first to last and only the tools within a group from the top down, so a
    // hit in an earlier group wins over one in a later group.
    for (Node* group : childrenOf(getToolNode())) {
        const std::vector<Node*>& tools = group->getChildren();
        // The one drawn on top first.
        for (auto it = tools.rbegin(); it != tools.rend(); ++it) {
            Node* tool = *it;
            if (isSkippedName(tool->getName()) || !getIsClickNode(tool, touchStart)) continue;
            setClickNode(tool);
            return true;
        }
    }
    // Asked only after all tools have missed, so "up" never takes a touch from a tool lying over
    // it.
    Node* ui = getUINode();
    Node* up = ui ? ui->getChildByName(kUpName) : nullptr;
    if (up && getIsClickNode(up, touchStart)) {
        setClickNode(up);
        return true;
    }
    return false;
}

void ToolView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touch) return;
    // Holds the shelf until the method returns, since a stage hook may take it out of the scene
    // and release it.
    engine::RefPtr<Node> keep(this);
    Node* click = getClickNode();
    if (!click) {
        onToolDropMoved(touch);
        return;
    }
    if (click->getName() == kBgName) return;
    const Vec2 at = touch->getLocation();
    // With a small scale of 0.5 this is 30 pixels: a touch begun at y 100 on a horizontal shelf
    // starts its drag at y 130, and one begun at x 400 on a vertical shelf at x 370.
    const float offShelf = kDragOffShelf * smallScale();
    bool starts = false;
    if (dropType == TOOL_DROP_FIRST_MOVE)
        starts = true;
    else if (dropType == TOOL_DROP_OFF_SHELF)
        starts = getIsVertical() ? touchStart.x - at.x >= offShelf : at.y - touchStart.y >= offShelf;
    if (!starts || QuibLockManager::getInstance()->getNodeIsLock(click)) return;
    // The hook has to set the drop node before it returns true, because the lift and wiggle below
    // read it. On false the click node stays, so the next move asks again and a lift close to the
    // start still taps.
    if (!onToolDropBegan(touch)) return;
    QuibEffectManager::getInstance()->playBigToSmall(getDropingView());
    QuibSoundManager::getInstance()->onPlayEffect(kClickSound);
    // Hands the rest of this touch to the drop branch; left set, the lift would be handled as a
    // tap and the tool would not be put back.
    setClickNode(nullptr);
    onToolDropMove();
}

void ToolView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch) return;
    engine::RefPtr<Node> keep(this);
    if (engine::RefPtr<Node> click = getClickNode()) {
        const Vec2 at = touch->getLocation();
        // Cut towards zero: 50.9 pixels still taps.
        const bool near =
            std::abs(int(at.x - touchStart.x)) <= kTapSlop && std::abs(int(at.y - touchStart.y)) <= kTapSlop;
        if (!near || click->getName() == kBgName) return;
        QuibSoundManager::getInstance()->onPlayEffect(kClickSound);
        // A locked tool uses up the tap here, after the click sound but before the collection
        // opens or the stage hears of it.
        if (!isFreeTool(click.get())) return;
        CollectionManager::getInstance()->onOpenCollect();
        onToolClick(touch);
        return;
    }
    // Runs before the stage's hook, so onToolDropEnded finds the tool already back in its recorded
    // place and has to take the drop point from the touch.
    onToolDropMoveEnd();
    CollectionManager::getInstance()->onOpenCollect();
    onToolDropEnded(touch);
}

bool ToolView::isFreeTool(Node* tool) {
    if (!tool) return false;
    if (!QuibLockManager::getInstance()->getNodeIsLock(tool)) return true;
    QuibLockManager::getInstance()->onClickNodeLock(tool);
    return false;
}

// --- hooks -----------------------------------------------------------------------------------

bool ToolView::onToolDropBegan(engine::Touch*) { return false; }
void ToolView::onToolDropMoved(engine::Touch*) {}
void ToolView::onToolDropEnded(engine::Touch*) {}
void ToolView::onToolClick(engine::Touch*) {}
void ToolView::onCloseHeZi(std::string) {}

// --- moving tools ----------------------------------------------------------------------------

void ToolView::onToolDropMove() {
    Node* node = getDropNode();
    if (!node) return;
    // RotateTo aims at absolute angles: an upright tool first turns from 0 to -20, then swings 40
    // degrees each way between -20 and 20.
    auto* wiggle = engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(kWiggleSeconds, -kWiggleDegrees),
                                 engine::RotateTo::create(kWiggleSeconds, kWiggleDegrees)));
    node->runAction(wiggle);
    node->runAction(engine::MoveTo::create(kLiftSeconds, node->getPosition() + Vec2(0, kLift)));
    showShadows(node, false);
}

// The lookup key uses the node's present parent, such as "tool1" + "pen". A node moved under a
// parent of another name finds no record, stays where it is and gives false.
bool ToolView::restoreFromFirstRecord(Node* node) const {
    Node* parent = node->getParent();
    const std::string name = (parent ? parent->getName() : std::string()) + node->getName();
    for (const TOOLPOSITION& record : toolPositions) {
        if (record.name != name || record.tag != node->getTag()) continue;
        node->setRotation(record.rotation);
        node->setPosition(record.position);
        return true;
    }
    return false;
}

void ToolView::onToolDropMoveEnd() {
    Node* node = getDropNode();
    if (!node) {
        onInitTool();
        return;
    }
    // Stopped before the restore, or the endless wiggle and an unfinished lift would move the node
    // away again on the next frame.
    node->stopAllActions();
    restoreFromFirstRecord(node);
    // A tool the stage has hidden keeps its shadows hidden too.
    if (node->isVisible()) showShadows(node, true);
}

void ToolView::onInitTool() {
    for (Node* group : childrenOf(getToolNode())) {
        for (Node* tool : group->getChildren()) {
            tool->stopAllActions();
            tool->setVisible(true);
            const std::string name = group->getName() + tool->getName();
            // The search does not stop at a match, so among several records with one key the last
            // is applied, whereas restoreFromFirstRecord takes the first.
            for (const TOOLPOSITION& record : toolPositions) {
                if (record.name != name || record.tag != tool->getTag()) continue;
                tool->setPosition(record.position);
                tool->setRotation(record.rotation);
            }
        }
    }
    // Has to come last: the loop has just shown both halves of every box, and this call hides the
    // open ones.
    onDecodeHeZiState(nullptr);
}

// --- boxes -----------------------------------------------------------------------------------

void ToolView::onDecodeHeZiState(Node* box) {
    // Which box was tapped, and whether it was the open or the closed one of its pair.
    std::optional<std::string> tapped;
    bool tappedOpen = false, tappedClosed = false;
    if (box && box->getName().size() > 4) {
        const std::string& name = box->getName();
        if (endsWith(name, "kai")) {
            // Four characters go, the suffix and the one before it: "box_kai" and "box_guan" both
            // give the base "box", which pairs them.
            tapped = name.substr(0, name.size() - 4);
            tappedOpen = true;
        } else if (endsWith(name, "guan")) {
            tapped = name.substr(0, name.size() - 5);
            tappedClosed = true;
            openHeZi = *tapped;
        }
    }
    for (Node* group : childrenOf(getToolNode())) {
        for (Node* tool : group->getChildren()) {
            const std::string& name = tool->getName();
            // Four characters at least, so that the subtraction for "kai" cannot wrap; "guan"
            // takes off five and has its own test.
            if (name.size() <= 3) continue;
            if (endsWith(name, "kai")) {
                const std::string base = name.substr(0, name.size() - 4);
                // Tapping "box_guan" shows "box_kai" and hides "box_guan"; tapping "box_kai" does
                // the reverse.
                tool->setVisible(tapped && base == *tapped ? !tappedOpen : false);
            } else if (endsWith(name, "guan") && name.size() >= 5) {
                const std::string base = name.substr(0, name.size() - 5);
                tool->setVisible(tapped && base == *tapped ? !tappedClosed : true);
            }
        }
    }
}

// --- jumps -----------------------------------------------------------------------------------

void ToolView::onToolClickJump() {
    engine::RefPtr<Node> click = getClickNode();
    if (!click) return;
    // Ends a jump still running and puts the tool back first, so quick repeated taps do not start
    // a jump from mid-air.
    onInitTool();
    click->runAction(engine::JumpBy::create(kJumpSeconds, Vec2(), kJumpHeight, 1));
    Node* parent = click->getParent();
    if (!parent) return;
    for (Node* sibling : parent->getChildren()) {
        if (sibling->getName() != kShadowName || sibling->getTag() != click->getTag()) continue;
        sibling->setVisible(false);
        // The delay equals the jump time, so the shadow returns as the tool lands.
        sibling->runAction(engine::Sequence::create(engine::DelayTime::create(kJumpSeconds), engine::Show::create()));
    }
}

void ToolView::onForeverJumpTool(const std::string& name) {
    // The reset also ends an earlier endless jump, and it happens even when no tool has this name.
    onInitTool();
    for (Node* group : childrenOf(getToolNode())) {
        for (Node* tool : group->getChildren()) {
            if (tool->getName() != name) continue;
            tool->runAction(
                engine::RepeatForever::create(engine::JumpBy::create(kJumpSeconds, Vec2(), kJumpHeight, 1)));
            showShadows(tool, false);
            return;
        }
    }
}

void ToolView::onToolClickMove() { (void)getClickNode(); }
