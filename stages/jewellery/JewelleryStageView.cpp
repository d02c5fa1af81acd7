/*
 * Supplies the parts that both jewellery screens build on: drawing a workshop gem, animating
 * buttons and arrows, and attaching the layouts, panel and list. A gem is read from QuibData each
 * time it is set, turned into two picture names and put on a holder sprite and its "flag" child.
 * The panel and list are children of the screen and are reached through weak pointers, so the
 * helpers do nothing once either is gone.
 */
#include "stages/jewellery/JewelleryStageView.h"

#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/StepOpacity.h"
#include "stages/StageSounds.h"
#include "stages/jewellery/JewelleryListView.h"
#include "stages/jewellery/JewelleryToolView.h"

using engine::Node;

// --- the gems ---------------------------------------------------------------------------

JewelleryGem JewelleryGem::ofTool(int tool) {
    QuibData* data = QuibData::getInstance();
    // The braces fill shape, base and stone in that order, so the getters must keep it.
    if (tool == 2) return {data->getBaoShiXingZhuang2(), data->getXuanZe2(), data->getYuanShiType2()};
    return {data->getBaoShiXingZhuang(), data->getXuanZe(), data->getYuanShiType()};
}

std::string JewelleryGem::baseFile() const {
    // Shape 2 on base 3 gives "pn_di2_3.png".
    return "pn_shoujiao4/pn_guocheng/dizuo/pn_di" + std::to_string(shape) + "_" + std::to_string(base) + ".png";
}

std::string JewelleryGem::gemFile() const {
    return "pn_shoujiao4/pn_guocheng/dizuo/pn_baoshi" + std::to_string(shape) + "_" + std::to_string(stone) + ".png";
}

bool JewelleryGem::putOn(Node* holder) const {
    auto* base = dynamic_cast<engine::Sprite*>(holder);
    auto* gem = base ? dynamic_cast<engine::Sprite*>(base->getChildByName("flag")) : nullptr;
    // Numbers the workshop never writes have no pictures: the holder keeps its own.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Both pictures are checked before either is set, so a holder never ends up with a new base
    // under an old gem.
    if (!gem || !files->isFileExist(baseFile()) || !files->isFileExist(gemFile())) return false;
    base->setTexture(baseFile());
    gem->setTexture(gemFile());
    // The gem sits in the middle of its base.
    const engine::Size size = base->getContentSize();
    // The size is read after the base has its new picture. A base of 60 by 40 puts the gem at (30,
    // 20).
    gem->setPosition(size.width / 2, size.height / 2);
    return true;
}

// --- the screen -------------------------------------------------------------------------

bool JewelleryStageView::onTouchBegan(engine::Touch*, engine::Event*) { return false; }

void JewelleryStageView::onTouchMoved(engine::Touch*, engine::Event*) {}

void JewelleryStageView::onTouchEnded(engine::Touch*, engine::Event*) { setClickNode(nullptr); }

void JewelleryStageView::onInitSound() { preloadStageSounds(); }

void JewelleryStageView::onAddList(int kind) {
    if (JewelleryListView* list = getJewelList()) list->onAddList(kind);
}

bool JewelleryStageView::isNextShown() {
    return QuibButtonLayer::getInstance()->isNextShown();
}

bool JewelleryStageView::isWhite(const Node* node) { return node && node->getColor() == engine::Color3B::WHITE; }

bool JewelleryStageView::isPulsing(const Node* node) { return node && node->getActionByTag(kPulseTag); }

bool JewelleryStageView::startPulse(Node* node) {
    // Without this test a second endless scaling would run beside the first and the two would
    // fight over the scale.
    if (!node || isPulsing(node)) return false;
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseSeconds, kPulseScale), engine::ScaleTo::create(kPulseSeconds, 1.0f)));
    if (!pulse) return false;
    pulse->setTag(kPulseTag);
    node->runAction(pulse);
    return true;
}

void JewelleryStageView::hop(Node* arrow, const engine::Vec2& home) {
    if (!arrow) return;
    // From its home: an arrow stopped in mid-air would otherwise hop higher each time.
    arrow->stopAllActions();
    arrow->setPosition(home);
    // The jump starts and lands at the same point, so repeating it does not make the arrow drift.
    arrow->runAction(engine::RepeatForever::create(engine::JumpTo::create(kHopSeconds, home, kHopHeight, 1)));
}

void JewelleryStageView::still(Node* node) {
    if (!node) return;
    // An arrow stopped in mid-jump stays at that height; hop is what takes it back home.
    node->stopAllActions();
    node->setOpacity(kOpacityPending);
}

bool JewelleryStageView::setGem(Node* slot, int tool) { return JewelleryGem::ofTool(tool).putOn(slot); }

void JewelleryStageView::addLayouts(const std::string& background, const std::string& layout, ALIGNTYPE layoutAlign) {
    Node* bg = QuibReaderManager::getNodeFromStudio(background, ALIGN_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    // Added before the layout, so the background is drawn behind it.
    addChild(bg);
    Node* ui = QuibReaderManager::getNodeFromStudio(layout, layoutAlign, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
}

void JewelleryStageView::addPanel(JewelleryToolView* tools) {
    if (!tools) return;
    addChild(tools);
    // addChild gives the screen ownership; the weak pointer only watches the panel and does not
    // keep it alive.
    panel = tools;
}

void JewelleryStageView::addList(JewelleryListView* list) {
    if (!list) return;
    addChild(list);
    // The list stays out of sight until a tool opens it through onAddList.
    list->setVisible(false);
    jewelList = list;
}

void JewelleryStageView::hideList() {
    if (JewelleryListView* list = getJewelList()) list->onListVisible(false, 0);
}

void JewelleryStageView::setPanelVisible(bool visible) {
    JewelleryToolView* tools = getPanel();
    // Only the panel's UI node is switched; the panel node itself keeps its state.
    if (Node* shelf = tools ? tools->getUINode() : nullptr) shelf->setVisible(visible);
}
