/*
 * Keeps one slot per panel kind, holding a raw pointer that the panel itself sets and clears, and
 * whitens a tool by walking down that panel's layout.
 */
#include "framework/QuibStagePanel.h"

#include <array>

#include "engine/Node.h"
#include "framework/QuibEffectManager.h"

namespace {
std::array<QuibStagePanel*, size_t(QuibStagePanel::Kind::Count)>& published() {
    // The braces zero the slots, so a kind with no panel published yet reads as null.
    static std::array<QuibStagePanel*, size_t(QuibStagePanel::Kind::Count)> panels{};
    return panels;
}
}  // namespace

QuibStagePanel* QuibStagePanel::getPanel(Kind kind) { return published()[size_t(kind)]; }

void QuibStagePanel::publish(Kind kind) { published()[size_t(kind)] = this; }

void QuibStagePanel::withdraw(Kind kind) {
    if (published()[size_t(kind)] == this) published()[size_t(kind)] = nullptr;
}

void QuibStagePanel::unlockTool(const char* name) const {
    engine::Node* root = getStageLayout();
    engine::Node* tools = root ? root->getChildByName("tool") : nullptr;
    engine::Node* page = tools ? tools->getChildByName("tool1") : nullptr;
    engine::Node* tool = page ? page->getChildByName(name) : nullptr;
    // Colour is the only record of the unlocked state, so unlocking the same tool again adds no
    // second sparkle.
    if (!tool || tool->getColor() == engine::Color3B::WHITE) return;
    tool->setColor(engine::Color3B::WHITE);
    QuibEffectManager::getInstance()->addFinishedPar(tool);
}
