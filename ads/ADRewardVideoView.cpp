/*
 * Builds the rewarded popup in one of two forms, the feed's ad or the game's own gift, and runs
 * the same countdown in both. The label's text is the countdown's only counter, and the visibility
 * of the close button's first child is the lock that pickControl reads. Once that cover is hidden,
 * a tap on close reports the reward and starts the exit.
 */
#include "ads/ADRewardVideoView.h"

#include <charconv>

#include "ads/ADRewardVideoManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSDKManager.h"

namespace {

// The label's text as a decimal number; text that is not one reads as 0.
int readSeconds(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "3" gives 3, while "3s" and an empty text give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void ADRewardVideoView::onRun() {
    decideOwnPicture();
    built = addLayout("adnew/shuping/ad_rewardvideo.csb", ALIGN_CENTER, SCALE_FULL_WIDTH);
    // A failed build stops here, before any countdown or action is started on the layout's nodes.
    if (!built) return;
    addLanguageArt({"zhuti/wan"});
    setAdControls({"zhuti/wan"});
    // This branch returns before addPng and addWanAction, so it neither fills a picture row nor
    // starts the halo.
    if (getIsOwnPicture()) {
        if (auto* card = dynamic_cast<engine::Sprite*>(getLayoutNode("zhuti/di"))) card->setTexture(kPlainCardPicture);
        // The frame stands kMaskPosition above the card's middle to leave room for the bar.
        if (engine::Node* frame = getLayoutNode(kFrame)) frame->setPosition(frame->getPosition() - kMaskPosition);
        addOwnPicture(kGiftPicture, kMaskPosition);
        addComeAction(200);
        addTiaoGuo(false);
        return;
    }
    pictureRow = addMaskTo("zhuti/chatu", "adnew/12.png", kMaskPosition, "adnew/shuping/ad_rewardvideo_tu.csb");
    addComeAction(200);
    addPngLoading();
    addPng();
    // Started whether or not a picture has come, so the player can leave even when no ad loads.
    addTiaoGuo(false);
    addWanAction();
}

ADFeedManager* ADRewardVideoView::getFeed() const { return ADRewardVideoManager::getInstance(); }

// The build writes 3 and the steps at 1, 2 and 3 s write 2, 1 and 0. The last step reads 1, so it
// unlocks close and returns without scheduling another.
void ADRewardVideoView::addTiaoGuo(bool step) {
    auto* label = dynamic_cast<engine::Label*>(getLayoutNode("zhuti/close/text"));
    engine::Node* close = getLayoutNode("zhuti/close");
    if (!step) {
        if (label) label->setString(std::to_string(kCountdownSeconds));
    } else {
        const int left = label ? readSeconds(label->getString()) : 0;
        if (label) label->setString(std::to_string(left - 1));
        if (left <= 1) {
            // Over: the cover and the label go, and close can be hit.
            const auto& parts = close->getChildren();
            // Hiding the first child is what lets pickControl return the close button.
            for (size_t i = 0; i < parts.size() && i < 2; ++i) parts[i]->setVisible(false);
            if (auto* gift = dynamic_cast<engine::Sprite*>(getLayoutNode(std::string(kFrame) + "/" + kOwnName)))
                gift->setTexture(kOpenGiftPicture);
            return;
        }
    }
    // Without its label the countdown still ends, on the close button's clock.
    engine::Node* clock = label ? static_cast<engine::Node*>(label) : close;
    clock->runAction(engine::Sequence::create(engine::DelayTime::create(1),
                                              engine::CallFunc::create([this] { addTiaoGuo(true); })));
}

engine::Node* ADRewardVideoView::pickControl(const engine::Vec2& point) {
    engine::Node* close = getLayoutNode("zhuti/close");
    // A close button without children counts as uncovered. While the cover shows, a touch there
    // falls through to the ad's own areas below.
    const bool counting = close->getChildrenCount() > 0 && close->getChildren()[0]->isVisible();
    if (!counting && getIsClickNode(close, point)) return close;
    return firstHit({{"zhuti/wan/en", "zhuti/wan"}, {"zhuti/wan/cn", "zhuti/wan"}, {"zhuti/chatu/kuang", "zhuti/chatu", 200}},
                    point);
}

void ADRewardVideoView::onTap(const std::string& name, engine::Node* control) {
    if (name == "close") {
        squash(control, 1, 1);
        addRewardExit();
        setIsClose(true);
    } else if (name == "wan") {
        squash(control, 1, 1);
        // Opens the target without setting the closing flag, so the countdown and the popup go on.
        getFeed()->clickKVAD();
    } else if (name == "chatu") {
        getFeed()->clickKVAD();
    }
}

void ADRewardVideoView::addRewardExit() {
    // Kept alive through the report: the lock work may touch the popup layer.
    engine::RefPtr<ADRewardVideoView> keep(this);
    // Reported when close is tapped, ahead of the 0.3 s slide, so the reward does not depend on
    // the exit animation finishing.
    QuibSDKManager::onRewardVideoClose(true);
    addExitAction();
}
