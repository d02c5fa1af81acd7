/*
 * Measures the window for fitting layouts and moves the game from one screen to the next.
 * changeScene() runs the ordered switch: it freezes and reads the old screen, records the new
 * scene in currentScene_, and then either swaps the layers at once or hands over to runCurtain(),
 * which spreads the same work over timed steps. Both ways end in loadingCallBack(), which starts
 * the scene's ads and builds the screen from the registered maker. currentScene_ is the state the
 * later steps share, so it must name the new scene before they run. The layouts given to
 * registerScreen() let the curtain load pictures ahead of the build.
 */
#include "framework/QuibScreenManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/TextureCache.h"
// scene switch
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/LanguageManager.h"
#include "framework/LoadingView.h"
#include "framework/QuibAppButton.h"
#include "framework/QuibBgLayer.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibHouseAds.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"
#include "framework/SUIManager.h"
#include "framework/SaveFaceView.h"
#include "framework/TrophyManager.h"

using engine::Director;
using engine::Node;

// The object is not deleted, so the pointer captured by the curtain's delayed steps stays valid; a
// new run calls resetToDefaults() on it instead.
QuibScreenManager* QuibScreenManager::getInstance() {
    // Lives for the whole run.
    static QuibScreenManager* instance = new QuibScreenManager();
    return instance;
}

// ---- scale and visibility helpers --------------------------------------------

float QuibScreenManager::getScreenBigScale(float w, float h) const {
    // The larger ratio covers the window. For a window of 1280 x 720 and a design of 960 x 640 the
    // ratios are 1.333 and 1.125, so this gives 1.333 and the height overflows.
    return std::max(getScreenFullScaleX(w), getScreenFullScaleY(h));
}

float QuibScreenManager::getScreenSmallScale(float w, float h) const {
    // The smaller ratio keeps the whole design in view: 1.125 for the same sizes, which leaves
    // free space at the sides.
    return std::min(getScreenFullScaleX(w), getScreenFullScaleY(h));
}

// The design width, like the height below, must not be zero, as it is the divisor.
float QuibScreenManager::getScreenFullScaleX(float w) const { return Director::getInstance()->getWinSize().width / w; }

float QuibScreenManager::getScreenFullScaleY(float h) const { return Director::getInstance()->getWinSize().height / h; }

// A null node gives 1, the neutral factor, so callers can multiply without testing.
float QuibScreenManager::getScreenNodeScaleX(Node* node) const { return node ? node->getAccumulatedScaleX() : 1.0f; }

float QuibScreenManager::getScreenNodeScaleY(Node* node) const { return node ? node->getAccumulatedScaleY() : 1.0f; }

bool QuibScreenManager::getScreenNodeVisible(Node* node) const {
    if (!node) return false;
    // The walk starts at the parent, so the node's own flag is not looked at, and a node without a
    // parent gives true.
    for (Node* p = node->getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

bool QuibScreenManager::getIsPlaceInside(const Node* layout, float x, float y) const {
    // Infinite and NaN coordinates are refused before any comparison is made.
    if (!layout || !std::isfinite(x) || !std::isfinite(y)) return false;
    const engine::Size win = Director::getInstance()->getWinSize();
    // The window's corners are brought into the layout's space and the point is compared there, so
    // x and y must be in the layout's own coordinates.
    const engine::Vec2 a = layout->convertToNodeSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = layout->convertToNodeSpace(engine::Vec2(win.width, win.height));
    // A negative scale on the layout or a parent swaps the corners, hence min and max. Points
    // exactly on the edge count as inside.
    return x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
}

bool QuibScreenManager::getOffsetMoveUp() const {
    const engine::Size win = Director::getInstance()->getWinSize();
    // A window of 640 x 960 gives exactly 1.5 and passes, while 768 x 1024 gives 1.33 and does
    // not. The width test keeps the division away from zero.
    return win.width > 0 && win.height / win.width >= 1.5f;
}

// ---- scene switch --------------------------------------------------------------

namespace {
// The layouts of one screen; `feet` is filled only for screens that have a second set, chosen by
// getXuanZeType().
struct ScreenLayouts {
    std::vector<std::string> layouts, feet;
};
std::map<CURRENTSCENE, ScreenLayouts>& screenLayoutTable() {
    static std::map<CURRENTSCENE, ScreenLayouts> table;
    return table;
}
}  // namespace

// Registering a scene again replaces its lists. With an empty maker or no layouts the old entry is
// erased, so the prefetch cannot load pictures for a screen that is no longer registered.
void QuibScreenManager::registerScreen(CURRENTSCENE scene, ScreenMaker maker, std::vector<std::string> layouts,
                                       std::vector<std::string> feetLayouts) {
    if (maker && !(layouts.empty() && feetLayouts.empty()))
        screenLayoutTable()[scene] = {std::move(layouts), std::move(feetLayouts)};
    else
        screenLayoutTable().erase(scene);
    // The maker is moved away here, so the test of it above has to come first.
    QuibMakerRegistry<CURRENTSCENE>::add(scene, std::move(maker));
}

std::vector<std::string> QuibScreenManager::screenLayouts(CURRENTSCENE scene) {
    auto it = screenLayoutTable().find(scene);
    if (it == screenLayoutTable().end()) return {};
    // A screen without a second set returns its layouts whatever the type is. With one, type 1
    // picks the layouts, type 2 the feet, and other values give an empty list, so nothing is
    // prefetched.
    if (it->second.feet.empty()) return it->second.layouts;
    switch (QuibData::getInstance()->getXuanZeType()) {
        case 1: return it->second.layouts;
        case 2: return it->second.feet;
        default: return {};
    }
}

// Reads currentScene_, which already names the coming screen when the curtain calls this.
void QuibScreenManager::prefetchScreen() {
    std::vector<std::string> pictures;
    for (const std::string& layout : screenLayouts(currentScene_))
        for (std::string& picture : engine::LayoutReader::listPictures(layout)) pictures.push_back(std::move(picture));
    engine::TextureCache::getInstance()->prefetch(pictures);
}

// Used from the next curtain on; an empty maker brings LoadingView back.
void QuibScreenManager::setCurtainMaker(CurtainMaker maker) { curtainMaker_ = std::move(maker); }

// The registered makers and layout lists are left in place, so screens need not be registered
// again for a new run.
void QuibScreenManager::resetToDefaults() {
    currentScene_ = kSceneNone;
    curtainMaker_ = nullptr;
}

// May be called again while a curtain is still running: the unfinished switch is then cancelled
// and this one takes over. When a waiting trophy stops the switch, currentScene_ and the layers
// stay as they were.
void QuibScreenManager::changeScene(CURRENTSCENE next, bool withLoading) {
    QuibData* data = QuibData::getInstance();

    // 1. Interstitial preloads for the scenes that show one.
    if (next == kSceneXuanZe || next == kSceneCare || next == kSceneNailArt || next == kSceneShow) {
        // In loadingCallBack() these four scenes show the house interstitial, so a network one is
        // requested only when getInterstitialMax() says so.
        if (QuibHouseAds::getInstance()->getInterstitialMax()) QuibSDKManager::addInterstial();
    } else if (next == kSceneNailCare || next == kSceneDaMo || next == kSceneJewellery) {
        // These three show the network interstitial when one is loaded, so it is requested each
        // time, ahead of the build.
        QuibSDKManager::addInterstial();
    }
    // 2. Popups opened from now on count from the bottom again.
    SUIManager::getInstance()->setSUIView_index(0);
    // 3.
    data->setIsFirstDiTu(next == kSceneXuanZe && currentScene_ == kSceneHome);
    // 4. A waiting trophy: its popup goes up and this switch goes nowhere.
    if (next != kSceneTrophy && TrophyManager::getInstance()->getIsNewOpenTrophy()) return;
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
    // Matters when the steps run on the effect layer itself, for want of a curtain node. Removing
    // the children would not stop those.
    effects->stopActionByTag(kCurtainActionTag);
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
        // The direct way leaves the UI layer alone and does not apply a language change; both are
        // done only behind the curtain.
        QuibMainLayer::getInstance()->removeAllChildren();
        QuibBgLayer::getInstance()->removeAllChildren();
        QuibEffectLayer::getInstance()->removeDropViews();
        // Touches come back only after the old screen has been removed, and before the new one is
        // built.
        resumeLayers();
        loadingCallBack();
        return;
    }
    // This returns before the new screen exists. Until the curtain's clear step the old screen
    // still stands on the main layer, although currentScene_ already names the next one.
    runCurtain();
}

// Has to run before currentScene_ is overwritten, because it asks which scene is being left.
void QuibScreenManager::takeLeavingSnapshots() {
    QuibData* data = QuibData::getInstance();
    // The level marks are set even when the screen itself has already gone; only the snapshot
    // needs it to be there.
    if (currentScene_ == kSceneNailArt) data->setisLevel3(true);
    if (currentScene_ == kSceneJewellery) data->setisLevel5(true);
    if (currentScene_ != kSceneNailArt && currentScene_ != kSceneJewellery) return;
    // The main layer answers only a screen that is still its child, so a screen
    // that has already gone (a switch during the curtain) is never read.
    if (auto* stage = dynamic_cast<SaveFaceView*>(QuibMainLayer::getInstance()->getUINode()))
        stage->onLeavingScene(currentScene_);
}

void QuibScreenManager::runCurtain() {
    QuibEffectLayer* effects = QuibEffectLayer::getInstance();
    // A maker may return null, which leads to the case without a curtain below.
    Node* curtain = curtainMaker_ ? curtainMaker_() : LoadingView::create();
    // Without a curtain the steps run on the effect layer, so a screen is still built.
    Node* host = curtain ? curtain : effects;
    if (curtain) effects->addChild(curtain, kCurtainZOrder);

    // The order matters: the old screen is removed first so that it no longer holds its pictures
    // when the caches are purged, the prefetch follows the purge so that its pictures are not
    // thrown out again, and the build comes last to find them loaded.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create(kCurtainClearSeconds),
        engine::CallFunc::create([this] { clearLayersBehindCurtain(); }),
        engine::DelayTime::create(kCurtainPurgeSeconds),
        engine::CallFunc::create([this] {
            engine::Director::getInstance()->purgeCachedData();
            // The purge has made room: the next screen's pictures decode meanwhile.
            prefetchScreen();
        }),
        engine::DelayTime::create(kCurtainBuildSeconds),
        engine::CallFunc::create([this] { loadingCallBack(); }),
        engine::DelayTime::create(kCurtainLeaveSeconds),
    };
    // Added only for a real curtain. On the effect layer this step would take the layer itself out
    // of the scene.
    if (curtain) steps.push_back(engine::RemoveSelf::create());
    engine::Sequence* sequence = engine::Sequence::create(steps);
    if (!sequence) return;
    // The tag is how changeScene() finds and stops these steps on the effect layer.
    sequence->setTag(kCurtainActionTag);
    host->runAction(sequence);
}

// Runs while the curtain hides the layers. The language is changed after the old screen is gone
// and before the next is built, so the new screen is made under the new setting.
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

// Takes the same flag as the layer list: popups are frozen only when the curtain is going to
// remove them.
void QuibScreenManager::pauseLeavingLayers(bool withPopups) {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (Node* layer : leavingLayers(withPopups)) dispatcher->pauseTouchesForTarget(layer);
}

void QuibScreenManager::resumeLayers() {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Resumes all three layers, even after a direct switch that paused two. That switch may have
    // cut off a curtain which had paused the UI layer and can no longer resume it.
    for (Node* layer : leavingLayers(true)) dispatcher->resumeTouchesForTarget(layer);
}

void QuibScreenManager::applyLanguageChange() {
    LanguageManager* language = LanguageManager::getInstance();
    if (!language->getIsXiuGai()) return;
    // Cleared at once, so one change of language is applied a single time and later curtains
    // return above.
    language->setIsXiuGai(false);
    // The app list and the privacy text are fetched again in the new language.
    QuibHouseAds::getInstance()->onLanguageChanged(language->getCurrentLanguage() == 1);
    // The button is reached as a plain node; if it is absent or of another type, the cast gives
    // null and the step is skipped.
    if (auto* button = dynamic_cast<QuibAppButton*>(QuibButtonLayer::getInstance()->getAppButton()))
        button->changeLanguage();
}

// Last step of both ways. A scene that is not listed, kSceneNone among them, returns before a
// screen is made, so a new scene needs a case here as well as a registered maker.
void QuibScreenManager::loadingCallBack() {
    QuibButtonLayer::getInstance()->changeScene();
    QuibData* data = QuibData::getInstance();
    switch (currentScene_) {
        case kSceneLogo: break;
        case kSceneHome:
            // The music is started on the first visit to the home screen only; the flag set on the
            // next line keeps later visits from starting it again.
            if (!data->getFirstHome()) QuibSoundManager::getInstance()->onPlayBgSound("sound/bg.mp3");
            data->setFirstHome(true);
            QuibEffectLayer::getInstance()->setIsScreenStar(true);
            break;
        case kSceneMap:
            QuibSDKManager::showBanner();
            // The store review is asked for on the first map of a run only.
            if (!data->getIsReview()) {
                data->setIsReview(true);
                QuibSDKManager::showReview();
            }
            break;
        case kSceneXuanZe:
        case kSceneCare:
        case kSceneNailArt:
        case kSceneShow:
            QuibSDKManager::showBanner();
            // The interstitial waits 0.3 s on the running scene, so the screen built at the end of
            // this function comes first. It is counted here, unlike the fallback inside
            // showAmobInterstial().
            QuibSDKManager::showKVInterstial(true);
            break;
        case kSceneNailCare:
        case kSceneDaMo:
        case kSceneJewellery:
            QuibSDKManager::showBanner();
            QuibSDKManager::showAmobInterstial();
            break;
        case kSceneTrophy: QuibSDKManager::showBanner(); break;
        default: return;
    }
    // Built last, so the banner wish and the flags set above are already in place when the maker
    // runs.
    QuibMainLayer::getInstance()->addUINode(QuibMakerRegistry<CURRENTSCENE>::make(currentScene_));
}
