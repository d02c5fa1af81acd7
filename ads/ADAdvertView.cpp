/*
 * Common machinery of the house-ad popups: it loads a layout, hangs a masked picture row in it,
 * polls the feed until the row can be filled and turns touches into taps. A popup's build sets the
 * flags and the row kept here, and the exit, the hit rules and the poll read them later. Controls
 * are looked up by path at each use, and most steps pass over one the layout lacks. A touch first
 * arms a node through armFirstHit(); when it ends, that node's name decides the action.
 */
#include "ads/ADAdvertView.h"

#include <sstream>
#include <string_view>

#include "ads/ADFeedManager.h"
#include "ads/ADPopupView.h"
#include "ads/EffectManager.h"
#include "ads/KVHttpForm.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/LanguageManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"

namespace {

constexpr int kChinese = 1;
// The content layouts inside the masks are placed as they stand.
constexpr float kContentWidth = 768;
constexpr float kContentHeight = 1024;

}  // namespace

// The order matters: the base's init runs the build that sets built, so built can only be read
// after it.
bool ADAdvertView::init() { return QuibBaseView::init() && built; }

void ADAdvertView::onExit() {
    ADFeedManager* feed = ownPicture ? nullptr : getFeed();
    if (feed) feed->onLoadADHttp();
    SUIADView::onExit();
}

void ADAdvertView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* control = getClickNode();
    if (!control) return;
    QuibSoundManager::getInstance()->playClickToolDouDou();
    // The name is copied: a tap may close the popup and with it the control.
    const std::string name = control->getName();
    onTap(name, control);
}

// "zhuti/close" takes two steps: the UI node's child "zhuti", then its child "close". An empty
// path yields no step and gives the UI node itself.
engine::Node* ADAdvertView::getLayoutNode(const std::string& path) const {
    engine::Node* node = getUINode();
    std::istringstream steps(path);
    std::string step;
    while (node && std::getline(steps, step, '/')) node = node->getChildByName(step);
    return node;
}

void ADAdvertView::fillPictures(engine::Node* row) { getFeed()->addAdvertPng(row); }

bool ADAdvertView::addLayout(const char* file, int align, int scale) {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(file, align, scale, kDesignWidth, kDesignHeight);
    // Must precede the check below, because getLayoutNode() walks down from the UI node.
    setUINode(ui);
    addChild(ui);
    return getLayoutNode("zhuti/close") != nullptr;
}

void ADAdvertView::addLanguageArt(std::initializer_list<const char*> paths) {
    const bool chinese = LanguageManager::getInstance()->getCurrentLanguage() == kChinese;
    for (const char* path : paths) {
        engine::Node* control = getLayoutNode(path);
        if (!control) continue;
        // Either child may be missing. A control with only a "cn" child shows no language art in
        // other languages.
        if (engine::Node* cn = control->getChildByName("cn")) cn->setVisible(chinese);
        if (engine::Node* en = control->getChildByName("en")) en->setVisible(!chinese);
    }
}

// With parent "zhuti/chatu" the row returned is "zhuti/chatu/icon/ad/ad". Hit rules and lookups
// elsewhere spell out these names, so renaming a node here breaks them.
engine::Node* ADAdvertView::addMaskTo(const char* parent, const char* stencil, engine::Vec2 position,
                                      const char* content) {
    engine::Node* holder = getLayoutNode(parent);
    if (!holder) return nullptr;
    engine::ClippingNode* mask = engine::ClippingNode::create(engine::Sprite::create(stencil));
    if (!mask) return nullptr;
    mask->setAlphaThreshold(0);
    mask->setInverted(false);
    mask->setName("icon");
    mask->setPosition(position);
    holder->addChild(mask, -1);
    engine::Node* pictures = QuibReaderManager::getNodeFromStudio(content, ALIGN_NONE, SCALE_NONE, kContentWidth,
                                                                  kContentHeight);
    pictures->setName("ad");
    mask->addChild(pictures);
    return pictures->getChildByName("ad");
}

// Call it before setAdControls(), which reads the flag. A popup that never calls it keeps false
// and stays with its feed.
void ADAdvertView::decideOwnPicture() { ownPicture = !KVHttpForm::hasServer(); }

void ADAdvertView::setAdControls(std::initializer_list<const char*> paths) {
    if (!ownPicture) return;
    for (const char* path : paths)
        if (engine::Node* control = getLayoutNode(path)) control->setVisible(false);
}

engine::Node* ADAdvertView::addOwnPicture(const char* picture, engine::Vec2 position) {
    engine::Node* frame = getLayoutNode(kFrame);
    engine::Sprite* own = frame ? engine::Sprite::create(picture) : nullptr;
    if (!own) return nullptr;
    own->setName(kOwnName);
    own->setPosition(position);
    frame->addChild(own, -1);
    return own;
}

// Run this before addPng(): that call may fill the row at once, and hiding the pictures afterwards
// would undo it.
void ADAdvertView::addPngLoading() {
    engine::Node* row = getPictureRow();
    if (!row) return;
    for (engine::Node* slot : row->getChildren()) {
        const auto& parts = slot->getChildren();
        if (parts.size() > 0) parts[0]->setVisible(false);
        // A slot without a second child has its picture hidden but gets no spinner.
        if (parts.size() < 2) continue;
        parts[1]->setVisible(true);
        if (parts[1]->getChildrenCount() == 0) continue;
        engine::Node* spinner = parts[1]->getChildren()[0];
        spinner->setVisible(true);
        EffectManager::getInstance()->addXuanZhuanLoading(spinner);
    }
}

void ADAdvertView::addPng() {
    engine::Node* ui = getUINode();
    if (!ui) return;
    ADFeedManager* feed = getFeed();
    // Each failed look schedules exactly one more, so one call starts one chain, which ends at the
    // first success.
    if (!feed->getAdvertIsOk()) {
        // Asks again for as long as the popup lives: the action goes with the UI node.
        ui->runAction(engine::Sequence::create(engine::DelayTime::create(kPollSeconds),
                                               engine::CallFunc::create([this] { addPng(); })));
        return;
    }
    // The hook below runs even when there is no row, so an override cannot count on one.
    if (engine::Node* row = getPictureRow()) fillPictures(row);
    onPicturesFilled();
}

void ADAdvertView::squash(engine::Node* control, float sx, float sy) {
    if (control) EffectManager::getInstance()->playToFlatToInit(control, sx, sy);
}

// Rules are tried in order, so a small control must stand before a large one that overlaps it. The
// node tested and the node armed may differ: the banner tests "zhuti/kuang" but arms
// "zhuti/icon/ad", and onTap() then gets the name "ad".
engine::Node* ADAdvertView::firstHit(std::initializer_list<Hit> rules, const engine::Vec2& point) {
    for (const Hit& rule : rules) {
        // The own picture is no ad: a tap on it opens nothing.
        if (ownPicture && std::string_view(rule.click) == kFrame) continue;
        engine::Node* test = getLayoutNode(rule.test);
        const bool hit = rule.square > 0 ? getIsClickNodeRect(test, point, rule.square) : getIsClickNode(test, point);
        if (hit) return getLayoutNode(rule.click);
    }
    return nullptr;
}

bool ADAdvertView::isUnderAnOpenPopup() const {
    engine::Node* parent = getParent();
    if (!parent) return false;
    // The higher z wins, and at equal z the later arrival: an exit dialog at 102 covers an
    // interstitial at 100 even if that one was opened later.
    auto drawnAfter = [](const engine::Node* a, const engine::Node* b) {
        return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() > b->getLocalZOrder()
                                                           : a->getOrderOfArrival() > b->getOrderOfArrival();
    };
    for (engine::Node* sibling : parent->getChildren()) {
        auto* popup = dynamic_cast<ADPopupView*>(sibling);
        // Hidden popups and those already closing do not count, nor do siblings that are no
        // ADPopupView, such as the banner.
        if (popup && popup != this && popup->isVisible() && !popup->getIsClose() && drawnAfter(popup, this)) return true;
    }
    return false;
}

bool ADAdvertView::armFirstHit(engine::Touch* touch, std::initializer_list<Hit> rules) {
    // Cleared before the cover check, so a touch that is refused or hits nothing cannot leave the
    // control of an earlier touch armed.
    setClickNode(nullptr);
    if (isUnderAnOpenPopup()) return false;
    engine::Node* control = touch ? firstHit(rules, touch->getLocation()) : nullptr;
    setClickNode(control);
    return control != nullptr;
}
