/*
 * Turns taps on the bottom panel into item lists on the parent DressView, and moves the panel out
 * of sight and back. onToolClick looks the tapped name up in kOpeners and hands its kind to the
 * stage's list; two names also lead to lowerPanel or raisePanel. Both share slide, which starts
 * from wherever a part stands, so the direction can change halfway.
 */
#include "finishing/DressToolView.h"

#include <cstring>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "finishing/DressView.h"
#include "framework/QuibReaderManager.h"

using engine::Node;
using engine::Vec2;

DressToolView* DressToolView::DressToolViewInstance = nullptr;

namespace {

struct Opener {
    const char* tool;
    DRESS_LIST kind;
};
const Opener kOpeners[] = {{"toufa", 1},     {"yifu", 2},    {"xiezi", 3},    {"toushi", 4},
                           {"xianglian", 6}, {"shouchi", 8}, {"shangyi", 9}, {"xiayi", 10}};

// Where the panel's parts stand, in its layout's space.
const Vec2 kBgUp(384, 72.56f), kBgDown(384, -300);
const Vec2 kPageUp(680, 0), kPageDown(680, -200);

// Stopping the node's actions drops a running slide together with the `then` still waiting behind
// it. A null node is skipped, and so is its `then`.
void slide(Node* node, const Vec2& to, engine::FiniteTimeAction* then = nullptr) {
    if (!node) return;
    node->stopAllActions();
    engine::FiniteTimeAction* move = engine::EaseBackOut::create(engine::MoveTo::create(DressToolView::kSlideSeconds, to));
    node->runAction(then ? static_cast<engine::Action*>(engine::Sequence::create(move, then)) : move);
}

}  // namespace

DressToolView::~DressToolView() {
    if (DressToolViewInstance == this) DressToolViewInstance = nullptr;
}

void DressToolView::onRun() {
    Node* ui = QuibReaderManager::getNodeFromStudio("2_ui.csb", ALIGN_BOTTOM_CENTER, SCALE_FULL_WIDTH);
    setUINode(ui);
    addChild(ui);
    setMaxPage(2);
    onInitPage(false);
    DressToolViewInstance = this;
    if (Node* up = ui->getChildByName("up")) up->setScale(0);
}

DressView* DressToolView::getStage() const { return dynamic_cast<DressView*>(getParent()); }

void DressToolView::onToolClick(engine::Touch*) {
    // Held before onInitTool runs, so the node and the name reference taken from it below outlive
    // whatever that call lets go of.
    engine::RefPtr<Node> click(getClickNode());
    onInitTool();
    if (!isFreeTool(click.get())) return;
    const std::string& name = click->getName();
    for (const Opener& opener : kOpeners) {
        if (name != opener.tool) continue;
        DressView* stage = getStage();
        if (DressListView* list = stage ? stage->getListView() : nullptr) list->onAddList(opener.kind);
    }
    if (name == "xiezi") lowerPanel();
    else if (name == "up") raisePanel();
}

void DressToolView::lowerPanel() {
    Node* ui = getUINode();
    if (!ui) return;
    isLowered = true;
    slide(ui->getChildByName("bg"), kBgDown);
    Node* tools = getToolNode();
    slide(tools ? tools->getChildByName("tool2") : nullptr, kPageDown);
    if (Node* up = ui->getChildByName("up")) {
        // Ends an earlier pulse, so that a second tap on "xiezi" does not stack another on top.
        up->stopAllActions();
        up->setScale(1);
        engine::Action* pulse = engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kHandlePulseSeconds, kHandlePulseScale),
                                     engine::ScaleTo::create(kHandlePulseSeconds, 1)));
        pulse->setTag(kHandlePulseTag);
        up->runAction(pulse);
    }
    onPageTrue(false);
}

void DressToolView::raisePanel() {
    Node* ui = getUINode();
    if (!ui) return;
    isLowered = false;
    slide(ui->getChildByName("bg"), kBgUp);
    Node* tools = getToolNode();
    engine::WeakPtr<DressToolView> self(this);
    // The page dots return only when "tool2" has arrived. Lowering the panel before then stops
    // this sequence, so the dots do not come up over a lowered panel.
    slide(tools ? tools->getChildByName("tool2") : nullptr, kPageUp, engine::CallFunc::create([self] {
              if (DressToolView* view = self.get()) view->onPageTrue(true);
          }));
    if (Node* up = ui->getChildByName("up")) {
        // The pulse has to end first, or its next ScaleTo would grow the handle again.
        up->stopAllActions();
        up->setScale(0);
    }
}
