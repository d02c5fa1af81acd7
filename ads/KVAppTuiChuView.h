#pragma once
// The app exit dialog (no screen opens it): a frame with a few of the maker's apps,
// a quit button that ends the application, a button to the full more-apps list and
// a close button. It slides in from the left and out again; it takes every
// touch, but taps count only while it stands in place. A banner that was wanted
// when it came is asked back when it goes.

#include "ads/KVAppBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class KVAppTuiChuView : public KVAppBaseView {
public:
    QUIB_CREATE_FUNC(KVAppTuiChuView)

    // Builds the dialog; false (create gives null) without its close button.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Grey backdrop, "kvad/kvad_shuping/kvad_tuichu.csb" (centred, fitted) with the
    // other art unless the tag is "zh-CN", its app slots filled at random, the slide in.
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void addComeAction();
    void addExitAction();

    bool getBannerWasVisible() const { return bannerWasVisible; }

    static constexpr const char* kLayout = "kvad/kvad_shuping/kvad_tuichu.csb";

    KVAppTuiChuView() { setName("KVAppTuiChuView"); }

private:
    engine::Node* getFrame() const;

    bool bannerWasVisible = false;
};
