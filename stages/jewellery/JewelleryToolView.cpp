/*
 * Builds the tool panel from its layout file and turns taps into stage actions. A tool's colour is
 * its state: grey tools ignore taps, white ones open a list through the parent stage or go to
 * onGemTool. The constructor's tables decide which tools start grey and which list each opener
 * brings up. The drag handlers are empty, so tools respond to taps alone.
 */
#include "stages/jewellery/JewelleryToolView.h"

#include "framework/QuibLockManager.h"
#include "framework/QuibReaderManager.h"
#include "stages/jewellery/JewelleryStageView.h"

using engine::Node;

namespace {
const char* const kGemTools[] = {"baoshi1", "baoshi2"};
}  // namespace

void JewelleryToolView::onRun() {
    Node* ui = QuibReaderManager::getNodeFromStudio(layout_, ALIGN_BOTTOM_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    setMaxPage(0);
    onInitPage(false);
    onPageTrue(false);
    onInitTool();
}

void JewelleryToolView::onEnter() {
    MoveToolView::onEnter();
    scheduleUpdate();
}

void JewelleryToolView::update(float) {
    // The gem picture is a separate child, so its colour is copied from the tool on each update.
    // Code that greys or whitens a gem tool needs to colour only the tool itself.
    for (const char* name : kGemTools)
        if (Node* tool = getTool(name))
            if (Node* gem = tool->getChildByName("flag")) gem->setColor(tool->getColor());
}

JewelleryStageView* JewelleryToolView::getStage() const { return dynamic_cast<JewelleryStageView*>(getParent()); }

Node* JewelleryToolView::getTool(const std::string& name) const {
    // A missing tool node, page or name gives null, which callers take as nothing to do.
    Node* tools = getToolNode();
    Node* page = tools ? tools->getChildByName("tool1") : nullptr;
    return page ? page->getChildByName(name) : nullptr;
}

bool JewelleryToolView::isWhiteTool(const std::string& name) const { return JewelleryStageView::isWhite(getTool(name)); }

void JewelleryToolView::setToolGrey(const std::string& name) {
    if (Node* tool = getTool(name)) tool->setColor(kGrey);
}

void JewelleryToolView::setAllToolsGrey() {
    Node* tools = getToolNode();
    Node* page = tools ? tools->getChildByName("tool1") : nullptr;
    if (!page) return;
    // Goes through the children of "tool1" only, leaving out the names that isSkippedName picks
    // out.
    for (Node* tool : page->getChildren())
        if (!isSkippedName(tool->getName())) tool->setColor(kGrey);
}

void JewelleryToolView::onInitTool() {
    for (const std::string& name : startGrey_) setToolGrey(name);
    // Shows the player's own gems on the tools; if a tool or picture is missing, putOn changes
    // nothing.
    JewelleryGem::ofTool(1).putOn(getTool("baoshi1"));
    JewelleryGem::ofTool(2).putOn(getTool("baoshi2"));
}

void JewelleryToolView::onForeverJumpTool(const std::string& name) {
    // Greys the starting tools again, even if they had been whitened since onRun.
    onInitTool();
    Node* tools = getToolNode();
    if (!tools) return;
    for (Node* page : tools->getChildren())
        for (Node* tool : page->getChildren())
            if (tool->getName() == name) {
                showShadows(tool, false);
                // Ends at the first tool of that name, whichever page holds it.
                return;
            }
}

bool JewelleryToolView::onToolDropBegan(engine::Touch*) { return false; }

void JewelleryToolView::onToolDropMoved(engine::Touch*) {}

void JewelleryToolView::onToolDropEnded(engine::Touch*) {}

void JewelleryToolView::onDecodePage() {}

void JewelleryToolView::onToolClick(engine::Touch*) {
    Node* tool = getClickNode();
    if (!tool) return;
    QuibLockManager* locks = QuibLockManager::getInstance();
    // The lock comes before the colour: a locked tool goes to the lock manager and opens nothing,
    // even when white.
    if (locks->getNodeIsLock(tool)) {
        locks->onClickNodeLock(tool);
        return;
    }
    const std::string& name = tool->getName();
    for (const auto& [opener, kind] : listTools_) {
        // The white test also turns away a second tap while the tool is still flashing from the
        // first.
        if (name != opener || !JewelleryStageView::isWhite(tool)) continue;
        if (JewelleryStageView* stage = getStage()) stage->onAddList(kind);
        // The tool flashes grey and turns white again in 0.5 s.
        changeGRAYNodeToWhite(tool);
    }
    // Gem numbers start at 1 and the array at 0, so "baoshi2" at index 1 calls onGemTool(2).
    for (int gem = 1; gem <= 2; ++gem)
        if (name == kGemTools[gem - 1] && JewelleryStageView::isWhite(tool)) onGemTool(gem);
}
