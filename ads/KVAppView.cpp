/*
 * Puts a scrolling list between a background and a back button, and fills it once the app manager
 * has apps to show. Until then decodeApp calls itself again through a tagged timer; when the list
 * is there addIcon builds the rows and the timer is not renewed. Touches are sorted by the click
 * node: the view itself stands for a touch on the list, any other node for a button. A release on
 * the list always reaches the scroll view first and is then tested for a tap.
 */
#include "ads/KVAppView.h"

#include <cmath>

#include "ads/KVAppManager.h"
#include "ads/KVPromoLayout.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibSoundManager.h"

void KVAppView::onEnter() {
    // Has to come before hideBanner, since onExit relies on the state from before this screen.
    bannerWasVisible = QuibData::getInstance()->getBannerVisible();
    QuibSDKManager::hideBanner(true);
    KVAppBaseView::onEnter();
}

void KVAppView::onExit() {
    if (bannerWasVisible) QuibSDKManager::showBanner();
    KVAppBaseView::onExit();
}

void KVAppView::onRun() {
    addGrayLayer();
    KVAppManager* apps = KVAppManager::getInstance();
    apps->onClickAppHttp();
    engine::Node* background =
        QuibReaderManager::getNodeFromStudio("kvad/kvad_shuping/kvad_app_bj.csb", ALIGN_CENTER, SCALE_BIG, 680, 1024);
    setUIBgNode(background);
    engine::Node* ui =
        QuibReaderManager::getNodeFromStudio("kvad/kvad_shuping/kvad_app.csb", ALIGN_TOP_CENTER, SCALE_SMALL, 680, 1024);
    // Only stored here, not added: addScroll hands this node to the scroll area.
    setUINode(ui);
    if (apps->getCountry() == "zh-CN")
        if (auto* title = dynamic_cast<engine::Sprite*>(ui->getChildByName("biaoti")))
            title->setTexture("kvad/kvad_shuping/moregames_z.png");
    addChild(background);
    engine::Node* back =
        QuibReaderManager::getNodeFromStudio("kvad/kvad_shuping/kvad_app_fanhui.csb", ALIGN_LEFT_TOP, SCALE_SMALL, 680, 1024);
    back->setPositionY(back->getPositionY() - KVPromoLayout::getTopInset());
    // The strip gets the same name as the button inside it, which is why getBackButton looks up
    // "fanhui" twice.
    back->setName("fanhui");
    addChild(back, 2);
    addScroll();
    addComeAction();
}

void KVAppView::addComeAction() { KVPromoLayout::addComeAction(this); }

void KVAppView::addExitAction() { KVPromoLayout::addExitAction(this); }

engine::ScrollView* KVAppView::getScrollView() const {
    return dynamic_cast<engine::ScrollView*>(getChildByName("scroll_view"));
}

engine::Node* KVAppView::getRows() const {
    engine::Node* ui = getUINode();
    return ui ? ui->getChildByName("app") : nullptr;
}

engine::Node* KVAppView::getBackButton() const {
    engine::Node* strip = getChildByName("fanhui");
    return strip ? strip->getChildByName("fanhui") : nullptr;
}

void KVAppView::addScroll() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The inset loses its fraction first: a window 1334 high with an inset of 44.6 gives an area
    // of 1290.
    KVPromoLayout::addScrollView(this, win.height - std::trunc(KVPromoLayout::getTopInset()), getUINode());
    decodeApp();
}

void KVAppView::decodeApp() {
    KVAppManager* apps = KVAppManager::getInstance();
    if (apps->getLoaded() && !apps->getAppList().empty()) {
        addIcon();
        return;
    }
    if (apps->getLoaded()) apps->onLoadAppHttp();
    // Removes a retry that is still waiting, so that calling this method from elsewhere cannot
    // leave two timers running.
    stopActionByTag(kRetryActionTag);
    engine::Action* retry = engine::Sequence::create(engine::DelayTime::create(kRetrySeconds),
                                                     engine::CallFunc::create([this] { decodeApp(); }));
    retry->setTag(kRetryActionTag);
    runAction(retry);
}

// Rows are added without removing earlier ones, so this must run once per list; decodeApp ensures
// that by not setting its timer after the call.
void KVAppView::addIcon() {
    engine::Node* rows = getRows();
    engine::ScrollView* scroll = getScrollView();
    const int count = int(KVAppManager::getInstance()->getAppList().size());
    if (!rows || !scroll || count == 0) return;
    // Index of the last row: 4 apps give 0, 5 give 1, 9 give 2. A count of zero has to leave
    // above, because -1 / 4 is 0 and would build a row.
    const int last = (count - 1) / 4;
    for (int i = 0; i <= last; ++i) {
        engine::Node* row = QuibReaderManager::getNodeFromStudio(kRowLayout, ALIGN_NONE, SCALE_NONE, 680, 1024);
        // Rows stand 200 apart, at -100, -300, -500; the third starts with the app at index 8.
        row->setPosition(0, -100.0f - 200.0f * float(i));
        rows->addChild(row);
        addApp(row->getChildByName("app"), false, 4 * i);
    }
    // A point 120 below the last row's position, taken through world space so that the list
    // layout's scale and place are included.
    const engine::Vec2 bottom =
        convertToNodeSpace(rows->convertToWorldSpace(engine::Vec2(340, -200.0f * float(last) - 220)));
    // Measured from the window's top down to that point, plus a margin of 20. A point below the
    // window has a negative y: with a height of 1334 and y at -300 the content is 1654 high.
    const float height = engine::Director::getInstance()->getWinSize().height - bottom.y + 20;
    KVPromoLayout::showFromTop(scroll, getUINode(), height);
}

bool KVAppView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (KVPromoLayout::beginBackOrScroll(this, getBackButton(), getScrollView(), touch)) {
        touchStart = touch->getLocation();
        // The view marks itself as clicked to say that this touch belongs to the list;
        // onTouchMoved and onTouchEnded test for it.
        setClickNode(this);
    }
    return true;
}

void KVAppView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (getClickNode() != this || !touch) return;
    if (engine::ScrollView* scroll = getScrollView()) scroll->onTouchMoved(touch);
}

void KVAppView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked || !touch) return;
    if (clicked != this) {
        KVPromoLayout::endOnButton(this, clicked);
        return;
    }
    engine::ScrollView* scroll = getScrollView();
    // Passed on before the tap test, so the scroll view hears of the release even when the method
    // returns early below.
    if (scroll) scroll->onTouchEnded(touch);
    const engine::Vec2 at = touch->getLocation();
    // Each axis is compared on its own, and only start against end: 15 across and 18 up is a tap,
    // 21 along one axis is not.
    const bool tap = std::fabs(at.x - touchStart.x) <= kTapSlop && std::fabs(at.y - touchStart.y) <= kTapSlop;
    // Only what the scroll area shows can be tapped: rows scrolled under the top
    // inset are not drawn there.
    engine::Node* rows = getRows();
    if (!tap || !rows || !scroll || !scroll->isTouchInside(at)) return;
    for (engine::Node* row : rows->getChildren())
        if (engine::Node* slot = getHitSlot(row->getChildByName("app"), at)) {
            QuibSoundManager::getInstance()->playClickToolDouDou();
            // The slot's tag is the app's id, as in the exit dialog.
            KVAppManager::getInstance()->clickApp(slot->getTag());
            return;
        }
}
