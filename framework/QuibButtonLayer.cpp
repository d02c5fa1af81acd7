/*
 * Builds and drives the menu over the screens: a gear that folds a row and a column of buttons out
 * and in, a pulsing next button and an app button that moves with the column. Folding only starts
 * actions on the items and returns. Whether the menu is open is not stored but read from the
 * visibility of the second gear, which those actions change when they end. changeScene picks the
 * buttons for the current scene and then folds the menu in. Items can be null, so each use tests
 * them first.
 */
#include "framework/QuibButtonLayer.h"

#include <climits>
#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/LayerSingleton.h"
#include "framework/QuibAppButton.h"
#include "framework/QuibBaseView.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibHouseAds.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibPopup.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"

using engine::Director;
using engine::MenuItemImage;
using engine::Node;
using engine::Vec2;

namespace {
constexpr const char* kClick = "click_btn.mp3";

float smallScale() { return QuibScreenManager::getInstance()->getScreenSmallScale(); }

void playEffect(const char* file) { QuibSoundManager::getInstance()->onPlayEffect(file); }

// [eased move to `target` together with a turn to `angle`], then back upright.
// The turn goes linearly from the button's current angle.
void swing(Node* item, const Vec2& target, float angle, bool out, engine::FiniteTimeAction* last = nullptr) {
    if (!item) return;
    // A fold may start while the opposite one is still running. Without this stop, the Hide at the
    // end of an earlier fold-in could still hide a button that has just been folded out.
    item->stopAllActions();
    engine::MoveTo* move = engine::MoveTo::create(QuibButtonLayer::kFoldSeconds, target);
    // Folding out overshoots the target a little and settles back; folding in first pulls away
    // slightly and then runs home.
    engine::ActionInterval* eased = out ? static_cast<engine::ActionInterval*>(engine::EaseBackOut::create(move))
                                        : static_cast<engine::ActionInterval*>(engine::EaseBackIn::create(move));
    // The move and the turn run together, and the turn back follows. `last` comes after both, so a
    // fold-in that passes Hide keeps its button visible until it has arrived and stands upright.
    item->runAction(engine::Sequence::create(
        engine::Spawn::create(eased, engine::RotateTo::create(QuibButtonLayer::kFoldSeconds, angle)),
        engine::RotateTo::create(QuibButtonLayer::kSettleSeconds, 0), last));
}

// Fold in without a turn (the map button only moves).
void slide(Node* item, const Vec2& target) {
    if (!item) return;
    item->stopAllActions();
    // The turn to 0 also rights a map button whose fold-out swing was stopped halfway.
    item->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveTo::create(QuibButtonLayer::kFoldSeconds, target)),
        engine::RotateTo::create(QuibButtonLayer::kSettleSeconds, 0)));
}

void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

bool shown(const Node* node) { return node && node->isVisible(); }
}  // namespace

QuibButtonLayer* QuibButtonLayer::getInstance() {
    engine::RefPtr<QuibButtonLayer>& layer = LayerSingleton<QuibButtonLayer>::slot();
    if (!layer) {
        // The layer goes into the slot before onRun runs, so a getInstance call made while the
        // buttons are being built finds this layer and does not start a second one.
        layer = engine::createObject<QuibButtonLayer>();
        if (layer) layer->onRun();
    }
    return layer.get();
}

void QuibButtonLayer::destroyInstance() { LayerSingleton<QuibButtonLayer>::destroy(); }

// ---- building ------------------------------------------------------------------------

MenuItemImage* QuibButtonLayer::makeItem(const char* picture, const char* name,
                                         void (QuibButtonLayer::*action)(engine::Ref*)) {
    // One picture serves the normal, pressed and disabled states. The callback holds a plain
    // `this`, so an item must not be used after its layer has gone.
    MenuItemImage* item =
        MenuItemImage::create(picture, picture, picture, [this, action](engine::Ref* sender) { (this->*action)(sender); });
    if (!item) return nullptr;
    item->setName(name);
    item->setScale(smallScale());
    return item;
}

void QuibButtonLayer::onRun() {
    Director* director = Director::getInstance();
    const engine::Size win = director->getWinSize();
    const engine::Rect safe = director->getSafeAreaRect();
    const float big = QuibScreenManager::getInstance()->getScreenBigScale();

    MenuItemImage* setOn = makeItem("mainbtn_set_on.png", "set_on", &QuibButtonLayer::onSetOn);
    MenuItemImage* setOff = makeItem("mainbtn_set_off.png", "set_off", &QuibButtonLayer::onSetOff);
    MenuItemImage* home = makeItem("mainbtn_home.png", "home", &QuibButtonLayer::onHome);
    MenuItemImage* collect = makeItem("mainbtn_collect.png", "collect", &QuibButtonLayer::onCollect);
    // The two music items are named after what a tap does, while their pictures are named for the
    // present state: music_off is the item shown while sound is on, and tapping it stops the
    // sound.
    MenuItemImage* musicOff = makeItem("mainbtn_music_on.png", "music_off", &QuibButtonLayer::onMusicOff);
    MenuItemImage* musicOn = makeItem("mainbtn_music_off.png", "music_on", &QuibButtonLayer::onMusicOn);
    MenuItemImage* next = makeItem("mainbtn_next.png", "next", &QuibButtonLayer::onNext);
    MenuItemImage* save = makeItem("mainbtn_save.png", "save", &QuibButtonLayer::onSave);
    MenuItemImage* common = makeItem("mainbtn_common.png", "common", &QuibButtonLayer::onCommon);
    MenuItemImage* map = makeItem("mainbtn_map.png", "map", &QuibButtonLayer::onMap);
    setOn_ = setOn;
    setOff_ = setOff;
    home_ = home;
    collect_ = collect;
    musicOff_ = musicOff;
    musicOn_ = musicOn;
    next_ = next;
    save_ = save;
    common_ = common;
    map_ = map;

    // The row stands below the strip above the safe area (a notch, a status bar).
    const float topInset = win.height - safe.size.height - safe.origin.y;
    const float homeHeight = home ? home->getContentSize().height : 0;
    // With a window 1920 high and a safe area that starts at 60 and is 1780 high, the inset is 80.
    // A home picture 100 high at big scale 1 then puts the row's centre at 1920 - 80 - 50 = 1790.
    const float rowY = win.height - topInset - homeHeight * 0.5f * big;

    // Later items draw (and take touches) above earlier ones: the gears on top.
    engine::Menu* mainMenu = engine::Menu::create(home, collect, musicOff, musicOn, save, common, map, setOn, setOff);
    if (mainMenu) {
        mainMenu->setName("main_menu");
        const float gearX = setOn ? (setOn->getContentSize().width * 0.5f + margin_) * setOn->getScaleX() : margin_;
        // The menu's origin is the place of the gear, so the fold targets are offsets from it: (h,
        // 0) is one step to the right and (0, -h) one step down.
        mainMenu->setPosition(gearX, rowY);
        addChild(mainMenu, 0);
        mainMenu_ = mainMenu;
    }
    // The next button has a menu of its own, so its position at the right edge does not depend on
    // where the gear stands.
    engine::Menu* nextMenu = engine::Menu::create(next);
    if (nextMenu) {
        nextMenu->setName("next_menu");
        addChild(nextMenu, 0);
        nextMenu_ = nextMenu;
    }
    if (next) {
        // The scale is read once, before the pulse starts, and both ends are taken from it: 0.5
        // swings between 0.4 and 0.6, with 3 s for a full round.
        const float scale = next->getScaleX();
        next->setPosition(win.width - (next->getContentSize().width * 0.5f + margin_) * scale, rowY);
        next->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(1.5f, 0.8f * scale), engine::ScaleTo::create(1.5f, 1.2f * scale))));
    }

    if (QuibBaseView* button = QuibHouseAds::getInstance()->makeAppButton()) {
        addChild(button);
        appButton_ = button;
        // The app button is a child of the layer and not of the menu, so it takes the menu's own
        // position to stand at the gear.
        if (mainMenu) button->setPosition(mainMenu->getPosition());
    }
    // Brings the new menu into its closed state: home, save, common and the music pair end hidden
    // at the gear, while collect and map end one step away from it. The null sender keeps this
    // silent.
    onSetOff(nullptr);
}

void QuibButtonLayer::onEnter() {
    Layer::onEnter();
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Drops a listener left from an earlier enter, so that one touch is never handled twice.
    if (touchListener_) dispatcher->removeEventListener(touchListener_.get());
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    if (!touchListener_) return;
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener_->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // A cancelled touch does not fold the menu; only a finger that is lifted does.
    touchListener_->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void QuibButtonLayer::onExit() {
    if (touchListener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
        touchListener_.reset();
    }
    Layer::onExit();
}

// While the menu is open, the layer claims a touch that reaches it and, by swallowing, keeps it
// from what lies below; lifting the finger then folds the menu in. While it is closed, touches
// pass through.
bool QuibButtonLayer::onTouchBegan(engine::Touch*, engine::Event*) { return getIsOpen(); }

void QuibButtonLayer::onTouchEnded(engine::Touch*, engine::Event*) { onSetOff(nullptr); }

// The answer lags behind the taps: the second gear appears kFoldSeconds after a fold-out starts
// and disappears 0.3 s after a fold-in starts.
bool QuibButtonLayer::getIsOpen() const { return shown(setOff_.get()); }

bool QuibButtonLayer::isNextShown() const { return shown(next_.get()); }

float QuibButtonLayer::getStep() const {
    const MenuItemImage* gear = setOn_.get();
    // The distance between neighbouring buttons: a gear 90 wide with margin 10 at small scale 0.5
    // gives 50. Without a gear, only the scaled margin is left.
    return ((gear ? gear->getContentSize().width : 0) + margin_) * smallScale();
}

// ---- folding ---------------------------------------------------------------------------

void QuibButtonLayer::moveAppButton(bool out) {
    QuibBaseView* button = getAppButton();
    engine::Menu* menu = getMainMenu();
    if (!button || !menu) return;
    const float h = getStep();
    // One step higher when there is no map button in the column.
    const bool withMap = shown(map_.get());
    // Keeps the app button just below the column. Folded out, the map button ends at 4h, so this
    // one goes to 5h; folded in, the map rests at h and this one at 2h. With h = 50 and a map
    // button, the drops are 270 and 120, counting the extra 20.
    const float below = out ? (withMap ? h * 5 : h * 4) : (withMap ? h * 2 : h);
    const Vec2 target(menu->getPositionX(), menu->getPositionY() - (below + 20));
    swing(button, target, -60, out);
}

void QuibButtonLayer::setFoldHandler(Node* owner, FoldHandler handler) {
    // There is one handler at a time, and a new one replaces the old. A null owner clears it,
    // whatever handler was passed.
    foldOwner_ = owner;
    foldHandler_ = owner ? std::move(handler) : nullptr;
}

void QuibButtonLayer::clearFoldHandler(const Node* owner) {
    // Only the present owner can clear the handler, so a screen that leaves late does not remove
    // the one its successor has already set.
    if (foldOwner_.get() != owner) return;
    foldOwner_.reset();
    foldHandler_ = nullptr;
}

void QuibButtonLayer::tellFold(bool out) {
    if (!foldHandler_) return;
    // The owner has died, so the handler may point into it; it is dropped without being called.
    if (!foldOwner_) {
        foldHandler_ = nullptr;
        return;
    }
    FoldHandler handler = foldHandler_;  // the handler may replace itself
    handler(out);
}

void QuibButtonLayer::onSetOn(engine::Ref*) {
    playEffect(kClick);
    tellFold(true);
    const float h = getStep();
    // This gear turns there and back in 0.3 s and then hides, while the other one waits
    // kFoldSeconds before it shows.
    if (MenuItemImage* gear = setOn_.get())
        gear->runAction(engine::Sequence::create(engine::RotateTo::create(0.15f, 60), engine::RotateTo::create(0.15f, 0),
                                                 engine::Hide::create()));
    if (MenuItemImage* gear = setOff_.get())
        gear->runAction(engine::Sequence::create(engine::DelayTime::create(kFoldSeconds), engine::Show::create()));

    // Just one of the two music items is shown, but both are moved to the same spot, so switching
    // the sound while the menu is open only has to swap their visibility.
    const bool soundOn = QuibSoundManager::getInstance()->getIsSoundOn();
    show(home_.get(), true);
    show(musicOff_.get(), soundOn);
    show(musicOn_.get(), !soundOn);
    show(save_.get(), true);
    show(common_.get(), true);
    swing(home_.get(), Vec2(h, 0), 60, true);
    swing(collect_.get(), Vec2(2 * h, 0), 60, true);
    swing(musicOff_.get(), Vec2(0, -h), -60, true);
    swing(musicOn_.get(), Vec2(0, -h), -60, true);
    swing(save_.get(), Vec2(0, -2 * h), -60, true);
    swing(common_.get(), Vec2(0, -3 * h), -60, true);
    swing(map_.get(), Vec2(0, -4 * h), -60, true);
    moveAppButton(true);
}

void QuibButtonLayer::onSetOff(engine::Ref* sender) {
    // A tap passes the item as sender and clicks. Calls from the code pass null, so a button that
    // folds the menu does not click twice.
    if (sender) playEffect(kClick);
    tellFold(false);
    const float h = getStep();
    if (MenuItemImage* gear = setOn_.get())
        gear->runAction(engine::Sequence::create(engine::DelayTime::create(kFoldSeconds), engine::Show::create()));
    if (MenuItemImage* gear = setOff_.get())
        gear->runAction(engine::Sequence::create(engine::RotateTo::create(0.15f, 60), engine::RotateTo::create(0.15f, 0),
                                                 engine::Hide::create()));

    swing(home_.get(), Vec2(0, 0), 60, false, engine::Hide::create());
    // Collect and map get no Hide: they stay within reach beside and below the gear while the menu
    // is closed.
    swing(collect_.get(), Vec2(h, 0), 60, false);
    swing(musicOff_.get(), Vec2(0, 0), -60, false, engine::Hide::create());
    swing(musicOn_.get(), Vec2(0, 0), -60, false, engine::Hide::create());
    swing(save_.get(), Vec2(0, 0), -60, false, engine::Hide::create());
    swing(common_.get(), Vec2(0, 0), -60, false, engine::Hide::create());
    slide(map_.get(), Vec2(0, -h));
    moveAppButton(false);
}

// ---- the buttons -------------------------------------------------------------------------

void QuibButtonLayer::onHome(engine::Ref*) {
    onSetOff(nullptr);
    QuibScreenManager::getInstance()->changeScene(kSceneHome, true);
    playEffect(kClick);
}

void QuibButtonLayer::onMap(engine::Ref*) {
    onSetOff(nullptr);
    QuibScreenManager::getInstance()->changeScene(kSceneMap, true);
    playEffect(kClick);
}

void QuibButtonLayer::onLast(engine::Ref* sender) { onMap(sender); }

void QuibButtonLayer::onCollect(engine::Ref*) {
    // The maker can answer null; the balloons and sounds still follow.
    if (Node* popup = QuibPopupMakers::make(QuibPopup::Collection)) QuibUiLayer::getInstance()->addChild(popup);
    playEffect(kClick);

    Director* director = Director::getInstance();
    const engine::Size win = director->getWinSize();
    const float scale = 2 * smallScale();
    for (int i = 0; i < 8; ++i) {
        // Runs 1, 2, 3, 4, 1, 2, 3, 4 and picks both picture and column: in a window 1000 wide,
        // the balloons stand at x = 200, 400, 600 and 800.
        const int n = i % 4 + 1;
        engine::Sprite* balloon = engine::Sprite::create("common/qiu" + std::to_string(n) + ".png");
        if (!balloon) continue;
        balloon->setScale(scale);
        const float half = 0.5f * balloon->getContentSize().height * scale;
        const float x = win.width / 5 * float(n);
        // Starts the balloon just below the bottom edge. With half = 100 and a window 1920 high,
        // its centre moves from -100 to 1920.
        const float startY = -half;
        balloon->setPosition(x, startY);
        addChild(balloon);
        // The remainder is 0 to 19, so a rise takes between 1.0 and 2.9 s in steps of a tenth.
        const float seconds = float(director->randomInt(0, INT_MAX) % 20 + 10) / 10.0f;
        // The second four wait, so the balloons rise in two waves.
        balloon->runAction(engine::Sequence::create(i < 4 ? nullptr : engine::DelayTime::create(0.8f),
                                                    engine::MoveTo::create(seconds, Vec2(x, startY + win.height + half)),
                                                    engine::RemoveSelf::create()));
    }
    playEffect("hecai.mp3");
}

void QuibButtonLayer::showMusicButtons() {
    const bool soundOn = QuibSoundManager::getInstance()->getIsSoundOn();
    show(musicOff_.get(), soundOn);
    // Derived from the item above, so that the two are never both shown or both hidden. If the
    // music_off item is missing, this one is shown whatever the sound state.
    show(musicOn_.get(), !shown(musicOff_.get()));
}

void QuibButtonLayer::onMusicOff(engine::Ref*) {
    playEffect(kClick);
    // The stop has to come before showMusicButtons, which reads the new sound state to choose the
    // item.
    QuibSoundManager::getInstance()->onStopSound();
    showMusicButtons();
}

void QuibButtonLayer::onMusicOn(engine::Ref*) {
    playEffect(kClick);
    QuibSoundManager::getInstance()->onPlaySound();
    showMusicButtons();
}

void QuibButtonLayer::onNext(engine::Ref*) {
    onSetOff(nullptr);
    // Hidden at once, so the button cannot be tapped again while the switch is waiting.
    show(next_.get(), false);
    playEffect(kClick);
    if (Node* celebration = QuibPopupMakers::make(QuibPopup::StepEnd))
        QuibMainLayer::getInstance()->addChild(celebration);
    playEffect("hecai.mp3");
    // On this layer, which the switch never empties.
    stopActionByTag(kNextActionTag);
    engine::Action* later = runAction(engine::Sequence::create(
        engine::DelayTime::create(kNextSeconds),
        engine::CallFunc::create([] { QuibScreenManager::getInstance()->changeScene(kSceneMap, true); })));
    if (later) later->setTag(kNextActionTag);
}

void QuibButtonLayer::onSave(engine::Ref*) {
    if (Node* popup = QuibPopupMakers::make(QuibPopup::PrintScreen))
        QuibUiLayer::getInstance()->addHideBannerUI(popup);
    playEffect(kClick);
    QuibEffectManager::getInstance()->playBigToSmall(save_.get(), nullptr);
}

void QuibButtonLayer::onCommon(engine::Ref*) {
    QuibSDKManager::showCommon();
    playEffect(kClick);
    if (MenuItemImage* common = common_.get()) {
        // A pulse still running would otherwise be the scale the next one returns to.
        common->setScale(smallScale());
        QuibEffectManager::getInstance()->playBigToSmall(common, nullptr);
    }
}

// ---- the scene switch and the stages ------------------------------------------------------

void QuibButtonLayer::changeScene() {
    const CURRENTSCENE scene = QuibScreenManager::getInstance()->getCurrentScene();
    // The map button is on by default and the tests below take it away again. Next is changed only
    // for the scenes they name; in others it keeps its state.
    show(map_.get(), true);
    // The logo and home screens have no menu.
    setVisible(scene != kSceneLogo && scene != kSceneHome);
    if (scene == kSceneXuanZe || scene == kSceneMap) {
        show(next_.get(), false);
        show(map_.get(), false);
    }
    if (scene == 11 || scene == 12) show(next_.get(), true);
    if (scene == kSceneNailCare || scene == 13 || scene == 14) show(next_.get(), false);
    if (scene == kSceneShow) show(next_.get(), true);
    // Comes after the map button's visibility is set, because moveAppButton reads that to choose
    // how far down the app button goes.
    onSetOff(nullptr);
    // The button may be missing or of another view class; the cast then gives null and the call is
    // skipped.
    if (auto* button = dynamic_cast<QuibAppButton*>(getAppButton())) button->changeScene();
}

void QuibButtonLayer::onNextVisible(bool visible) {
    MenuItemImage* next = next_.get();
    if (!next) return;
    next->setVisible(visible);
    // Hiding is silent. Showing adds the particles and plays the sound on every such call, even
    // when the button was already visible.
    if (!visible) return;
    QuibEffectLayer::getInstance()->addParticle("xiaoxing.plist", next);
    playEffect("lingling.mp3");
}
