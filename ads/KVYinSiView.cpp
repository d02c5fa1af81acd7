/*
 * Lays out the popup in onRun and then depends on whether the text is there: addYinSi either
 * leaves a spinner and calls itself again through a delayed action, or lays the text out once and
 * puts it in a scroll area. The text passes from KVYinSiManager through splitForLabels into a
 * column of labels, whose measured heights add up to the scroll height. Touches go one of two
 * ways: with a click node set they belong to the button, otherwise moves and the end go to the
 * scroll area.
 */
#include "ads/KVYinSiView.h"

#include <cmath>

#include "ads/KVAppManager.h"
#include "ads/KVPromoLayout.h"
#include "ads/KVYinSiManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"

namespace {
constexpr const char* kBackLayout = "kvad/kvad_shuping/kvad_yinsi_fanhui.csb";
constexpr const char* kTextLayout = "kvad/kvad_shuping/kvad_yinsi.csb";
constexpr const char* kBackgroundLayout = "kvad/kvad_shuping/kvad_yinsi_bj.csb";
// Names both the strip (set in onRun) and the button inside it, so getBackButton looks the same
// name up twice.
constexpr const char* kBack = "fanhui";
constexpr const char* kTextLabel = "info";
constexpr const char* kMoreText = "info_more";

// Where a piece may end: after the last line feed within the limits, else after
// the last space, else at the last character boundary (never inside a UTF-8 sequence).
size_t pieceEnd(const std::string& text, size_t from, size_t maxBytes, size_t maxLines) {
    const size_t limit = std::min(text.size(), from + maxBytes);
    size_t lines = 0, lastBreak = std::string::npos;
    for (size_t i = from; i < limit; ++i)
        if (text[i] == '\n') {
            lastBreak = i;
            if (++lines == maxLines) break;
        }
    // The rest is taken whole only if it also stays under the line limit. With maxLines 1, a text
    // of "ab", a line feed and "cd" fits in bytes but meets its line feed at 2, so the cut is
    // there and "cd" follows as the next piece.
    if (limit == text.size() && lines < maxLines) return text.size();
    if (lastBreak != std::string::npos) return lastBreak;
    // rfind can run back past `from` into text already cut, so only a space after `from` counts.
    const size_t space = text.rfind(' ', limit - 1);
    if (space != std::string::npos && space > from) return space;
    // Here limit is below text.size(), so text[cut] can be read. Continuation bytes are stepped
    // over backwards until cut stands on a character's first byte: with a three-byte character at
    // 3999 to 4001 and a limit of 4000, cut goes back to 3999.
    size_t cut = limit;
    while (cut > from + 1 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}
}  // namespace

std::vector<std::string> KVYinSiView::splitForLabels(const std::string& text, size_t maxBytes, size_t maxLines) {
    std::vector<std::string> pieces;
    // A UTF-8 character takes up to four bytes, so a smaller limit could cut one in two.
    maxBytes = std::max<size_t>(maxBytes, 4);
    maxLines = std::max<size_t>(maxLines, 1);
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = pieceEnd(text, from, maxBytes, maxLines);
        if (end == text.size()) {
            pieces.push_back(text.substr(from));
            break;
        }
        // The line feed or space at the cut is where one label ends and the next begins.
        const bool separator = text[end] == '\n' || text[end] == ' ';
        if (end > from) pieces.push_back(text.substr(from, end - from));
        // A separator is dropped, while at a cut between characters the byte at `end` still
        // belongs to the text and opens the next piece. Either way `from` grows, which is what
        // ends the loop.
        from = separator ? end + 1 : end;
    }
    return pieces;
}

void KVYinSiView::onRun() {
    addGrayLayer();
    engine::Node* background = QuibReaderManager::getNodeFromStudio(kBackgroundLayout, ALIGN_CENTER, SCALE_BIG, 680, 1024);
    setUIBgNode(background);
    addChild(background);
    engine::Node* back = QuibReaderManager::getNodeFromStudio(kBackLayout, ALIGN_TOP_CENTER, SCALE_FULL_WIDTH, 680, 1024);
    back->setPositionY(back->getPositionY() - KVPromoLayout::getTopInset());
    back->setName(kBack);
    addChild(back);
    // Comes after the strip is in place, because the height of the text area is worked out from
    // it.
    addYinSi();
    addComeAction();
}

engine::Node* KVYinSiView::getBackButton() const {
    engine::Node* strip = getChildByName(kBack);
    return strip ? strip->getChildByName(kBack) : nullptr;
}

engine::ScrollView* KVYinSiView::getScrollView() const {
    return dynamic_cast<engine::ScrollView*>(getChildByName("scroll_view"));
}

std::vector<engine::Label*> KVYinSiView::getTextLabels() const {
    std::vector<engine::Label*> labels;
    engine::Node* ui = getUINode();
    if (!ui) return labels;
    for (engine::Node* child : ui->getChildren())
        if (child->getName() == kTextLabel || child->getName() == kMoreText)
            if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
    return labels;
}

void KVYinSiView::addYinSi() {
    if (getScrollView()) return;  // the text is in place already
    const std::string text = KVYinSiManager::getInstance()->getYinSiInfo();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (text.empty()) {
        if (!getChildByName("loader_view"))
            KVPromoLayout::addSpinner(this, engine::Vec2(win.width / 2, win.height / 2),
                                      QuibScreenManager::getInstance()->getScreenSmallScale());
        // The tag keeps a single retry waiting, also when addYinSi is called again while one is
        // pending. Each try asks getYinSiInfo anew, so a request that failed is sent again.
        stopActionByTag(kRetryActionTag);
        engine::Action* retry = engine::Sequence::create(engine::DelayTime::create(kRetrySeconds),
                                                         engine::CallFunc::create([this] { addYinSi(); }));
        retry->setTag(kRetryActionTag);
        runAction(retry);
        return;
    }
    removeChildByName("loader_view");

    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kTextLayout, ALIGN_TOP_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    auto* info = dynamic_cast<engine::Label*>(ui->getChildByName(kTextLabel));
    float h = 0;
    if (info) {
        const float fontSize = KVAppManager::getInstance()->getCountry() == "zh-CN" ? kChineseFontSize : kFontSize;
        // Read before setDimensions touches the label: the layout's width is the wrapping width of
        // every piece, and only the height follows the text.
        const float w = info->getContentSize().width;
        // A label holds a few thousand bytes; a long text goes on in labels below it.
        const std::vector<std::string> pieces = splitForLabels(text, kPieceBytes, kPieceLines);
        engine::Label* above = nullptr;
        for (const std::string& piece : pieces) {
            engine::Label* label = above ? engine::Label::create() : info;
            if (above) {
                label->setName(kMoreText);
                label->setFontFile(info->getFontFile());
                label->setTextColor(info->getTextColor());
                label->setHorizontalAlignment(info->getHorizontalAlignment());
                label->setAnchorPoint(info->getAnchorPoint());
                // The copied anchor and x keep the labels in one column, and y drops by the height
                // of the label above: one at 900 that is 300 high puts the next at 600.
                label->setPosition(info->getPositionX(), above->getPositionY() - above->getContentSize().height);
                ui->addChild(label, info->getLocalZOrder());
            }
            label->setFontSize(fontSize);
            // The piece is measured with the height left at 0 and the result is then fixed, since
            // the next label's position is taken from this one's content height.
            label->setDimensions(w, 0);
            label->setString(piece);
            const float rendered = label->getRenderedHeight();
            label->setDimensions(w, rendered);
            h += rendered;
            above = label;
        }
        // Room below the last line; h does not include it, so H adds the same 50 itself.
        if (above) above->setDimensions(w, above->getRenderedHeight() + 50);
    }

    engine::Node* strip = getChildByName(kBack);
    engine::Node* tiao = strip ? strip->getChildByName("tiao") : nullptr;
    const float f = tiao ? tiao->getContentSize().height * strip->getScaleY() : 0;
    const float inset = KVPromoLayout::getTopInset();
    // Whole units are taken off: a window of 1024 with an inset of 40.5 and a strip of 90.7 leaves
    // 1024 - 40 - 90 = 894.
    const float viewHeight = win.height - std::trunc(inset) - std::trunc(f);
    engine::ScrollView* scroll = KVPromoLayout::addScrollView(this, viewHeight, ui);
    // h is in the layout's units, so it is scaled first; a quarter of the window's height follows
    // as room after the text. With h 2000, scale 1.5 and a window of 1024 this is 2050 * 1.5 + 256
    // = 3331.
    const float H = (h + 50) * ui->getScaleX() + win.height * 0.25f;
    KVPromoLayout::showFromTop(scroll, ui, H);
}

void KVYinSiView::addComeAction() { KVPromoLayout::addComeAction(this); }

void KVYinSiView::addExitAction() { KVPromoLayout::addExitAction(this); }

bool KVYinSiView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    KVPromoLayout::beginBackOrScroll(this, getBackButton(), getScrollView(), touch);
    return true;
}

void KVYinSiView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // A press on a button stays with the button, so dragging off it does not scroll the text.
    if (getClickNode() || !touch) return;
    if (engine::ScrollView* scroll = getScrollView()) scroll->onTouchMoved(touch);
}

void KVYinSiView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked) {
        if (engine::ScrollView* scroll = getScrollView(); scroll && touch) scroll->onTouchEnded(touch);
        return;
    }
    KVPromoLayout::endOnButton(this, clicked);
}
