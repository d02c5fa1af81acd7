/*
 * Builds the interstitial panel and routes its taps. The picture row and the icon fill
 * independently: the row through the shared poll, the icon through the feed's own retries, with a
 * repeating action that matches the spinner to it. The more-apps button starts hidden, and its
 * visibility is the only record of whether the popup serves as the more-apps panel.
 */
#include "ads/ADChaYeView.h"

#include "ads/ADChaYeManager.h"
#include "ads/EffectManager.h"
#include "ads/KVAppManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSDKManager.h"

ADChaYeView* ADChaYeView::create(int page, int pageCount) { return createWithPages<ADChaYeView>(page, pageCount); }

void ADChaYeView::onRun() {
    built = addLayout("adnew/shuping/ad_chaye.csb", ALIGN_CENTER, SCALE_FULL_WIDTH);
    if (!built) return;
    if (engine::Node* moreApp = getLayoutNode("zhuti/moreapp")) moreApp->setVisible(false);
    addLanguageArt({"zhuti/wan", "zhuti/moreapp"});
    setAdControls({"zhuti/wan", "zhuti/zuo", "zhuti/you", "zhuti/ye1", "zhuti/ye2"});
    pictureRow = addMaskTo("zhuti/chatu", "adnew/12.png", {0, 28}, "adnew/shuping/ad_chaye_tu.csb");
    // Must run before addIcon(), which finds the icon by its path inside this mask.
    addMaskIcon();
    addFanYe(false);
    addComeAction(255);
    addWanAction();
    decodeFenBianLv();
    addPngLoading();
    addPng();
    addIcon();
}

void ADChaYeView::addMoreApp() {
    if (engine::Node* moreApp = getLayoutNode("zhuti/moreapp")) moreApp->setVisible(true);
}

bool ADChaYeView::getIsMoreApp() const {
    engine::Node* moreApp = getLayoutNode("zhuti/moreapp");
    return moreApp && moreApp->isVisible();
}

// The row returned is dropped on purpose: pictureRow has to stay the portrait row, which the
// spinners and the poll work on.
void ADChaYeView::addMaskIcon() { addMaskTo("zhuti/tubiao", "adnew/11.png", {0, 0}, "adnew/shuping/ad_chaye_icon_tu.csb"); }

void ADChaYeView::decodeFenBianLv() {
    engine::Node* icon = getLayoutNode("zhuti/tubiao");
    if (!icon) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A window of 1080 x 2340 has the ratio 0.46 and shows the icon; 900 x 1600 has 0.5625 and
    // hides it. A height of 0 hides it too, without dividing.
    icon->setVisible(win.height > 0 && double(win.width) / double(win.height) <= kIconMaxRatio);
}

void ADChaYeView::addIcon() {
    engine::Node* row = getLayoutNode("zhuti/tubiao/icon/ad/ad");
    if (!row || row->getChildrenCount() == 0) return;
    engine::Node* icon = row->getChildren()[0];
    ADChaYeManager::getInstance()->addAdvertIcon(icon);
    // The spinner beside the icon turns while the icon is away and goes once it shows.
    engine::Node* spinner = getLayoutNode("zhuti/tubiao/icon/ad/loading");
    if (!spinner) return;
    EffectManager::getInstance()->addXuanZhuanLoading(spinner);
    // The weak pointer lets the repeating action outlive the icon: once the icon is gone, get()
    // gives null and the spinner stays visible.
    engine::WeakPtr<engine::Node> shown(icon);
    spinner->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(ADFeedManager::kRetrySeconds), engine::CallFuncN::create([shown](engine::Node* node) {
            node->setVisible(!(shown.get() && shown.get()->isVisible()));
        }))));
}

// The order decides overlaps: the picture frame, with its wide square around the finger, gets only
// touches that no button or icon took.
engine::Node* ADChaYeView::pickControl(const engine::Vec2& point) {
    return firstHit({{"zhuti/zuo", "zhuti/zuo"},
                     {"zhuti/you", "zhuti/you"},
                     {"zhuti/close", "zhuti/close"},
                     {"zhuti/wan/en", "zhuti/wan"},
                     {"zhuti/wan/cn", "zhuti/wan"},
                     {"zhuti/tubiao/kuang", "zhuti/tubiao"},
                     {"zhuti/moreapp/en", "zhuti/moreapp"},
                     {"zhuti/moreapp/cn", "zhuti/moreapp"},
                     {"zhuti/chatu/kuang", "zhuti/chatu", 200}},
                    point);
}

void ADChaYeView::onTap(const std::string& name, engine::Node* control) {
    // The arrows and close end here; the names below are the nodes armed by pickControl().
    if (onPagingTap(name, control)) return;
    ADChaYeManager* feed = ADChaYeManager::getInstance();
    if (name == "moreapp") {
        KVAppManager::getInstance()->onClickAppHttp();
        squash(control, 0.8f, 0.8f);
        QuibSDKManager::onMore();
    } else if (name == "wan" || name == "tubiao") {
        squash(control, 1, 1);
        feed->clickKVAD();
    } else if (name == "chatu") {
        feed->clickKVAD();
    }
}
