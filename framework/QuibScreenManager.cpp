/*
 * Does the window arithmetic that layouts are fitted with and carries out the switch from one
 * screen to the next. changeScene clears up after the old screen and then either calls
 * loadingCallBack at once or leaves it to the timed steps of runCurtain; loadingCallBack builds
 * the screen that currentScene_ names. That id is the state they share: the snapshots need its old
 * value and the build its new one, so it is assigned between the two. Touches are paused on the
 * leaving layers before anything is cleared and come back once those layers are empty.
 */
#include "framework/QuibScreenManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
// scene switch
#include "ads/KVAppManager.h"
#include "ads/KVAppZhuAnNiuView.h"
#include "ads/KVSDKManager.h"
#include "ads/KVYinSiManager.h"
#include "ads/QuibSDKManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "finishing/DaMoZhuanShiView.h"
#include "finishing/ShowJiaoView.h"
#include "finishing/ShowView.h"
#include "framework/LanguageManager.h"
#include "framework/LoadingView.h"
#include "framework/QuibBgLayer.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"
#include "framework/SUIManager.h"
#include "menus/HomeView.h"
#include "menus/LogoView.h"
#include "menus/MapView.h"
#include "menus/TrophyManager.h"
#include "menus/TrophyView.h"
#include "menus/XuanZeView.h"
#include "stages/foot/Jiao1View.h"
#include "stages/foot/Jiao2View.h"
#include "stages/foot/Jiao3View.h"
#include "stages/foot/JiaoLianView.h"
#include "stages/hand/Shou1View.h"
#include "stages/hand/Shou2View.h"
#include "stages/hand/Shou3View.h"
#include "stages/hand/ShouLianView.h"

using engine::Director;
using engine::Node;

QuibScreenManager* QuibScreenManager::getInstance() {
    // Lives for the whole run.
    static QuibScreenManager* instance = new QuibScreenManager();
    return instance;
}

// ---- scale and visibility helpers --------------------------------------------

float QuibScreenManager::getScreenBigScale(float w, float h) const {
    // In a 1536 x 1536 window a 768 x 1024 design has the factors 2 and 1.5. This takes 2, so the
    // design is drawn 2048 high and 512 of it falls outside; getScreenSmallScale takes 1.5 and
    // leaves it 1152 wide.
    return std::max(getScreenFullScaleX(w), getScreenFullScaleY(h));
}

float QuibScreenManager::getScreenSmallScale(float w, float h) const {
    return std::min(getScreenFullScaleX(w), getScreenFullScaleY(h));
}

// The design size is divided by as it comes, so callers must pass a width, and below a height,
// other than zero.
float QuibScreenManager::getScreenFullScaleX(float w) const { return Director::getInstance()->getWinSize().width / w; }

float QuibScreenManager::getScreenFullScaleY(float h) const { return Director::getInstance()->getWinSize().height / h; }

float QuibScreenManager::getScreenNodeScaleX(Node* node) const { return node ? node->getAccumulatedScaleX() : 1.0f; }

float QuibScreenManager::getScreenNodeScaleY(Node* node) const { return node ? node->getAccumulatedScaleY() : 1.0f; }

bool QuibScreenManager::getScreenNodeVisible(Node* node) const {
    if (!node) return false;
    // The walk starts at the parent, so a node without one counts as visible even when it is in no
    // scene.
    for (Node* p = node->getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

bool QuibScreenManager::getIsPlaceInside(const Node* layout, float x, float y) const {
    if (!layout || !std::isfinite(x) || !std::isfinite(y)) return false;
    const engine::Size win = Director::getInstance()->getWinSize();
    // Two opposite window corners are brought into the layout's space. For a layout at the origin,
    // anchored at (0, 0) and scaled by 2, a 1536 x 2048 window spans (0, 0) to (768, 1024), so x =
    // 800 is refused.
    const engine::Vec2 a = layout->convertToNodeSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = layout->convertToNodeSpace(engine::Vec2(win.width, win.height));
    // A mirrored layout (negative scale) swaps the corners, so the smaller and larger value are
    // sorted out for each axis.
    return x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
}

bool QuibScreenManager::getOffsetMoveUp() const {
    const engine::Size win = Director::getInstance()->getWinSize();
    // 768 x 1024 gives 1.33 and is not tall; 800 x 1200 is exactly 1.5 and is. The width test
    // keeps a window without size from being divided by.
    return win.width > 0 && win.height / win.width >= 1.5f;
}

// ---- scene switch --------------------------------------------------------------

namespace {

// The screen of a scene that has a hands and a feet version; none before the mode
// is chosen.
template <class Hands, class Feet>
Node* byMode() {
    // Only the version that is picked gets created; the caller has to cope with null for a mode
    // other than 1 or 2.
    switch (QuibData::getInstance()->getXuanZeType()) {
        case 1: return Hands::create();
        case 2: return Feet::create();
        default: return nullptr;
    }
}

}  // namespace

void QuibScreenManager::setCurtainMaker(CurtainMaker maker) { curtainMaker_ = std::move(maker); }

void QuibScreenManager::resetToDefaults() {
    // Only the id and the maker are put back. The layers keep their children, and a curtain
    // already running goes on with its steps, which then find scene 0 and build nothing.
    currentScene_ = 0;
    curtainMaker_ = nullptr;
}

// The trophy gate comes after the preloads, the popup count and setIsFirstDiTu, so those take
// effect even when the switch stops there. Going from 2 to 3 passes true to setIsFirstDiTu; any
// other pair passes false. The pause of the touches has to stay behind the gate, since a switch
// that ends at the gate reaches no code that would resume them.
void QuibScreenManager::changeScene(CURRENTSCENE next, bool withLoading) {
    QuibData* data = QuibData::getInstance();

    // 1. Interstitial preloads for the scenes that show one.
    if (next == 3 || next == 5 || next == 6 || next == 16) {
        if (KVSDKManager::getInstance()->getInterstitialMax()) QuibSDKManager::addInterstial();
    } else if (next == 7 || next == 8 || next == 9) {
        // These three scenes preload without asking getInterstitialMax. They are the ones for
        // which loadingCallBack calls showAmobInterstial, while the four above get
        // showKVInterstial.
        QuibSDKManager::addInterstial();
    }
    // 2. Popups opened from now on count from the bottom again.
    SUIManager::getInstance()->setSUIView_index(0);
    // 3.
    data->setIsFirstDiTu(next == 3 && currentScene_ == 2);
    // 4. A waiting trophy: its popup goes up and this switch goes nowhere.
    if (next != 17 && TrophyManager::getInstance()->getIsNewOpenTrophy()) return;
    // From here the old screen is leaving: it takes no touch, and the touches it
    // holds are taken from it, so none of its drags can start or go on.
    pauseLeavingLayers(withLoading);
    // 5, 6.
    takeLeavingSnapshots();
    // 7.
    currentScene_ = next;
    // 8.
    QuibSDKManager::hideBanner(true);
    // 9. The effect layer is emptied; that also ends a curtain still running.
    QuibEffectLayer* effects = QuibEffectLayer::getInstance();
    // Needed when the steps were running on this layer for want of a curtain: removing the
    // children would not stop them, and the older sequence would clear and build a second time.
    effects->stopActionByTag(kCurtainActionTag);
    // Only the home case of loadingCallBack turns this on again.
    effects->setIsScreenStar(false);
    effects->removeClickHead();
    effects->removeMoveHead();
    effects->removeAllChildren();
    effects->removeCricleHead();
    // 10, 11.
    QuibSoundManager::getInstance()->onStopAllEffect();
    QuibLocalManager::getInstance()->onReadLocal();
    // 12, 13.
    if (!withLoading) {
        QuibMainLayer::getInstance()->removeAllChildren();
        QuibBgLayer::getInstance()->removeAllChildren();
        QuibEffectLayer::getInstance()->removeDropViews();
        // Has to follow the emptying, so that nothing of the old screen can take a touch again,
        // and must not be left out, or the layers paused above would stay paused under the new
        // screen.
        resumeLayers();
        // The new screen is built within this same call. A pending language change is not applied
        // on this path; its flag waits for the next switch with a curtain.
        loadingCallBack();
        return;
    }
    runCurtain();
}

void QuibScreenManager::takeLeavingSnapshots() {
    QuibData* data = QuibData::getInstance();
    // The main layer answers only a screen that is still its child, so a screen
    // that has already gone (a switch during the curtain) is never read.
    Node* screen = QuibMainLayer::getInstance()->getUINode();
    // currentScene_ is still the scene being left here. The level flag is set whatever the screen
    // turns out to be; a null screen or one of another type fails the dynamic_cast and only skips
    // the snapshots.
    if (currentScene_ == 6) {
        data->setisLevel3(true);
        if (data->getXuanZeType() == 1) {
            // Only a nail-art stage that has laid out both hands.
            if (auto* nailArt = dynamic_cast<Shou3View*>(screen); nailArt && nailArt->getHandsReady()) {
                nailArt->onSaveLeftShou();
                nailArt->onSaveRightShou();
            }
        }
        // The toenail stage takes its own snapshots.
    }
    if (currentScene_ == 9) {
        data->setisLevel5(true);
        if (data->getXuanZeType() == 1) {
            if (auto* rings = dynamic_cast<ShouLianView*>(screen)) {
                rings->onSaveShowLeftShou();
                rings->onSaveShowRightShou();
            }
        } else if (auto* anklet = dynamic_cast<JiaoLianView*>(screen)) {
            // Reached for each mode except 1, so it is the cast that decides whether there is an
            // anklet stage to save.
            anklet->onSaveShowLeftJiao();
            anklet->onSaveShowRightJiao();
        }
    }
}

void QuibScreenManager::runCurtain() {
    QuibEffectLayer* effects = QuibEffectLayer::getInstance();
    // LoadingView is used only when no maker is set. A maker that answers null does not lead back
    // to it but to the effect layer as host.
    Node* curtain = curtainMaker_ ? curtainMaker_() : LoadingView::create();
    // Without a curtain the steps run on the effect layer, so a screen is still built.
    Node* host = curtain ? curtain : effects;
    if (curtain) effects->addChild(curtain, kCurtainZOrder);

    // Counted from the switch, the layers are emptied at 0.3 s, the cache is purged at 1.5 s, the
    // screen is built at 2.0 s and the curtain leaves at 2.1 s. The purge therefore falls between
    // the old screen and the new one. The callbacks can hold `this` because the manager lives for
    // the whole run.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create(kCurtainClearSeconds),
        engine::CallFunc::create([this] { clearLayersBehindCurtain(); }),
        engine::DelayTime::create(kCurtainPurgeSeconds),
        engine::CallFunc::create([] { engine::Director::getInstance()->purgeCachedData(); }),
        engine::DelayTime::create(kCurtainBuildSeconds),
        engine::CallFunc::create([this] { loadingCallBack(); }),
        engine::DelayTime::create(kCurtainLeaveSeconds),
    };
    // Only a curtain may remove itself: with the effect layer as host, this step would take the
    // whole layer out of the scene.
    if (curtain) steps.push_back(engine::RemoveSelf::create());
    engine::Sequence* sequence = engine::Sequence::create(steps);
    if (!sequence) return;
    sequence->setTag(kCurtainActionTag);
    host->runAction(sequence);
}

// Runs 1.7 s before the new screen is built. Touches are resumed only after the last removal, and
// the language change is made while the old texts are already gone and the curtain still covers
// the window.
void QuibScreenManager::clearLayersBehindCurtain() {
    QuibMainLayer::getInstance()->removeAllChildren();
    QuibBgLayer::getInstance()->removeAllChildren();
    QuibUiLayer::getInstance()->removeAllChildren();
    QuibEffectLayer::getInstance()->removeDropViews();
    resumeLayers();
    applyLanguageChange();
}

namespace {
std::vector<Node*> leavingLayers(bool withPopups) {
    std::vector<Node*> layers{QuibMainLayer::getInstance(), QuibBgLayer::getInstance()};
    // Popups go only behind the curtain; a direct switch keeps them.
    if (withPopups) layers.push_back(QuibUiLayer::getInstance());
    return layers;
}
}  // namespace

// withPopups must match what the switch will empty: popups that outlive a direct switch have to go
// on taking touches.
void QuibScreenManager::pauseLeavingLayers(bool withPopups) {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (Node* layer : leavingLayers(withPopups)) dispatcher->pauseTouchesForTarget(layer);
}

void QuibScreenManager::resumeLayers() {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Asks for all three layers whichever were paused. A direct switch that cuts off a running
    // curtain pauses only two itself, but the popup layer is still paused from the curtain's
    // switch and has to be freed as well.
    for (Node* layer : leavingLayers(true)) dispatcher->resumeTouchesForTarget(layer);
}

void QuibScreenManager::applyLanguageChange() {
    LanguageManager* language = LanguageManager::getInstance();
    if (!language->getIsXiuGai()) return;
    // Lowered at once, so that one change of language is handled by one switch.
    language->setIsXiuGai(false);
    // The app list and the privacy text are fetched again in the new language.
    KVAppManager* apps = KVAppManager::getInstance();
    apps->clearAppList();
    KVYinSiManager::getInstance()->setText("");
    // Language 1 gives zh-CN, and every other value falls to en-US.
    apps->setCountry(language->getCurrentLanguage() == 1 ? "zh-CN" : "en-US");
    if (KVAppZhuAnNiuView* button = QuibButtonLayer::getInstance()->getAppButton()) button->changeLanguage();
}

// Takes no argument but reads currentScene_, so a curtain step builds the scene stored by the
// latest switch. changeScene has hidden the banner, which is why each scene that wants one shows
// it again here; 1 and 2 stay without.
void QuibScreenManager::loadingCallBack() {
    QuibButtonLayer::getInstance()->changeScene();
    QuibData* data = QuibData::getInstance();
    Node* screen = nullptr;
    switch (currentScene_) {
        case 1: screen = LogoView::create(); break;
        case 2:
            // The music is started only while getFirstHome is still false; the flag is raised
            // right after, so coming back to home does not start the track over.
            if (!data->getFirstHome()) QuibSoundManager::getInstance()->onPlayBgSound("sound/bg.mp3");
            data->setFirstHome(true);
            QuibEffectLayer::getInstance()->setIsScreenStar(true);
            screen = HomeView::create();
            break;
        case 3:
            QuibSDKManager::showBanner();
            QuibSDKManager::showKVInterstial(true);
            screen = XuanZeView::create();
            break;
        case 4:
            QuibSDKManager::showBanner();
            // The store review is asked for on the first map of a run only.
            if (!data->getIsReview()) {
                data->setIsReview(true);
                QuibSDKManager::showReview();
            }
            screen = MapView::create();
            break;
        case 5:
            QuibSDKManager::showBanner();
            QuibSDKManager::showKVInterstial(true);
            screen = byMode<Shou1View, Jiao1View>();
            break;
        case 6:
            QuibSDKManager::showBanner();
            QuibSDKManager::showKVInterstial(true);
            screen = byMode<Shou3View, Jiao3View>();
            break;
        case 7:
            QuibSDKManager::showBanner();
            QuibSDKManager::showAmobInterstial();
            screen = byMode<Shou2View, Jiao2View>();
            break;
        case 8:
            QuibSDKManager::showBanner();
            QuibSDKManager::showAmobInterstial();
            // One screen serves both modes, so unlike the stages around it this one is built even
            // when no mode has been chosen.
            screen = DaMoZhuanShiView::create();
            break;
        case 9:
            QuibSDKManager::showBanner();
            QuibSDKManager::showAmobInterstial();
            screen = byMode<ShouLianView, JiaoLianView>();
            break;
        case 16:
            QuibSDKManager::showBanner();
            QuibSDKManager::showKVInterstial(true);
            screen = byMode<ShowView, ShowJiaoView>();
            break;
        case 17:
            QuibSDKManager::showBanner();
            screen = TrophyView::create();
            break;
        default: break;
    }
    // The screen is null for an id without a case and for a two-version scene without a mode.
    // addUINode ignores null, so the main layer then stays empty as the switch left it.
    QuibMainLayer::getInstance()->addUINode(screen);
}
