/*
 * Builds the loading curtain once and lets a repeated action on its layout node drive the count.
 * Each step raises a shared counter and writes it to both the bar and the text through
 * showPercent.
 */
#include "ads/LoadingNativeView.h"

#include <memory>
#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LabelBMFont.h"
#include "engine/LoadingBar.h"
#include "framework/QuibReaderManager.h"

namespace {
void showPercent(engine::Node* layout, int percent) {
    // A layout without one of the two nodes, or with another type under that name, still gets the
    // other one updated.
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(layout->getChildByName("bar"))) bar->setPercent(float(percent));
    if (auto* text = dynamic_cast<engine::LabelBMFont*>(layout->getChildByName("jindu")))
        text->setString(std::to_string(percent) + "%");
}
}  // namespace

void LoadingNativeView::onEnter() {
    // Only the node's own entry: the curtain listens to no touch and has no tick.
    Node::onEnter();
    // Entering again adds no second set of nodes and does not restart the count.
    if (built_) return;
    built_ = true;
    addChild(QuibReaderManager::getNodeFromStudio("yuansheng_loading/loading_bj.csb", ALIGN_CENTER, SCALE_BIG, 680, 1024));
    engine::Node* layout =
        QuibReaderManager::getNodeFromStudio("yuansheng_loading/loading.csb", ALIGN_CENTER, SCALE_FULL_WIDTH, 680, 1024);
    addChild(layout);
    showPercent(layout, 0);
    addAction(layout);
}

void LoadingNativeView::addAction(engine::Node* layout) {
    if (!layout) return;
    // The counter must outlive this method, so the callback shares its ownership. It is raised
    // before it is shown: the first step writes 1 and the hundredth writes 100.
    auto percent = std::make_shared<int>(0);
    layout->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::DelayTime::create(kStepSeconds), engine::CallFuncN::create([percent](engine::Node* node) {
                                     showPercent(node, ++*percent);
                                 })),
        kSteps));
}
