#pragma once
// The menu layer between the screens and the popups, shown from the hand-or-foot
// choice on: a gear in the top-left corner that folds out a row (home, collect)
// and a column (music, save, common, map) of buttons, the rotating more-apps
// button below the column, and a Next button in the top-right corner that a
// finished stage shows (onNextVisible).
//
// Folded in, the closed gear, collect (one step right of it) and map (one step
// below) show; folded out, the open gear and every button but the music button of
// the other sound state. The fold state is read from the open gear alone. Every
// move first stops the button's running actions, so repeated taps restart from
// where each button is. While folded out the layer claims the touches that no
// button takes, swallows them and folds in when the finger lifts.
//
// The scene switch calls changeScene() for every new screen: hidden on the logo
// and home screens, no Next and no map button on the choice and map screens, and
// always folded in. The layer and its buttons live for the whole run.

#include <functional>

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Ref.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class QuibBaseView;

class QuibButtonLayer : public engine::Layer {
public:
    // Created and built (onRun) on first use.
    static QuibButtonLayer* getInstance();
    // Ends the run's layer (the next getInstance makes a fresh one).
    static void destroyInstance();

    // Buttons, menus and the more-apps button, laid out for the window and its safe
    // area at this moment, then folded in without sound.
    void onRun();
    void onEnter() override;
    void onExit() override;
    // Only while folded out.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Folds in, quietly.
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Fold out (with the click sound) and fold in; fold in clicks only for a
    // sender (a tap on the open gear), never for the layer's own calls.
    void onSetOn(engine::Ref* sender = nullptr);
    void onSetOff(engine::Ref* sender = nullptr);
    void onHome(engine::Ref* sender = nullptr);
    // The collection popup on the UI layer and eight rising balloons; stays folded out.
    void onCollect(engine::Ref* sender = nullptr);
    void onMusicOff(engine::Ref* sender = nullptr);
    void onMusicOn(engine::Ref* sender = nullptr);
    // Hides Next, lays the celebration over the stage and goes to the map 2.5 s later.
    void onNext(engine::Ref* sender = nullptr);
    // The photo popup, with the banner hidden while it is open.
    void onSave(engine::Ref* sender = nullptr);
    void onCommon(engine::Ref* sender = nullptr);
    void onMap(engine::Ref* sender = nullptr);
    // What onMap does; no button calls it.
    void onLast(engine::Ref* sender = nullptr);

    // Called by the scene switch for every new screen.
    void changeScene();
    // Shows or hides Next; showing it (again) also bursts stars on it with a chime.
    void onNextVisible(bool visible);

    // Told at the start of every fold out (true) and fold in (false), while `owner`
    // lives: a screen whose own buttons lie under the column makes room with it. One
    // handler at a time; a later one replaces it, and clearFoldHandler(owner) drops
    // the owner's own.
    using FoldHandler = std::function<void(bool out)>;
    void setFoldHandler(engine::Node* owner, FoldHandler handler);
    void clearFoldHandler(const engine::Node* owner);

    // True while the Next button exists and shows.
    bool isNextShown() const;
    // True while folded out (the open gear shows).
    bool getIsOpen() const;
    // The distance between neighbouring buttons, in the menu's space.
    float getStep() const;

    // The more-apps button, or null when it could not be made.
    QuibBaseView* getAppButton() const { return appButton_.get(); }
    engine::MenuItemImage* getCollectItem() const { return collect_.get(); }
    engine::MenuItemImage* getNextItem() const { return next_.get(); }
    engine::MenuItemImage* getSetOnItem() const { return setOn_.get(); }
    engine::MenuItemImage* getSetOffItem() const { return setOff_.get(); }
    engine::MenuItemImage* getHomeItem() const { return home_.get(); }
    engine::MenuItemImage* getMusicOffItem() const { return musicOff_.get(); }
    engine::MenuItemImage* getMusicOnItem() const { return musicOn_.get(); }
    engine::MenuItemImage* getSaveItem() const { return save_.get(); }
    engine::MenuItemImage* getCommonItem() const { return common_.get(); }
    engine::MenuItemImage* getMapItem() const { return map_.get(); }
    engine::Menu* getMainMenu() const { return mainMenu_.get(); }
    engine::Menu* getNextMenu() const { return nextMenu_.get(); }

    // The pause between Next and the switch to the map.
    static constexpr float kNextSeconds = 2.5f;
    static constexpr float kFoldSeconds = 0.3f;
    static constexpr float kSettleSeconds = 0.1f;
    // Tag of the delayed switch to the map, so a second one replaces the first.
    static constexpr int kNextActionTag = 0x4e58;

    QuibButtonLayer() { setName("QuibButtonLayer"); }

private:
    engine::MenuItemImage* makeItem(const char* picture, const char* name, void (QuibButtonLayer::*action)(engine::Ref*));
    void tellFold(bool out);
    // The more-apps button's swing to its place below the column.
    void moveAppButton(bool out);
    // Music-off while sound is on, music-on while it is off.
    void showMusicButtons();

    engine::WeakPtr<engine::MenuItemImage> collect_;
    engine::WeakPtr<engine::MenuItemImage> next_;
    engine::WeakPtr<engine::MenuItemImage> setOn_;
    engine::WeakPtr<engine::MenuItemImage> setOff_;
    engine::WeakPtr<engine::MenuItemImage> home_;
    engine::WeakPtr<engine::MenuItemImage> musicOff_;
    engine::WeakPtr<engine::MenuItemImage> musicOn_;
    engine::WeakPtr<engine::MenuItemImage> save_;
    engine::WeakPtr<engine::MenuItemImage> common_;
    engine::WeakPtr<engine::MenuItemImage> map_;
    engine::WeakPtr<QuibBaseView> appButton_;
    engine::WeakPtr<engine::Menu> mainMenu_;
    engine::WeakPtr<engine::Menu> nextMenu_;
    float margin_ = 10.0f;
    engine::WeakPtr<engine::Node> foldOwner_;
    FoldHandler foldHandler_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
