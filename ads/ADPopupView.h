#pragma once
// What the modal house-ad popups (the interstitial and its more-apps panel, the
// rewarded ad, the exit dialog) share, on top of ADAdvertView:
//
//   banner guard  entering hides the banner (the house banner goes) and remembers
//                 whether one was wanted; leaving asks it back if it was;
//   come-in       the backdrop "bj" fades in and the panel "zhuti" slides in from
//                 the left to its resting place, both over 0.3 s;
//   halo          the play button's "effect" pulses for the popup's whole life;
//   exit          the backdrop fades out and the panel slides to the right over
//                 0.3 s, then the popup removes itself;
//   modal claim   until close is tapped every touch is claimed, on a control or
//                 not; once closing, touches reach what lies below at once.

#include "ads/ADAdvertView.h"

class ADPopupView : public ADAdvertView {
public:
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool getBannerWasVisible() const { return bannerWasVisible; }

    static constexpr float kMoveSeconds = 0.3f;

protected:
    ADPopupView() = default;

    // The control under the finger by the popup's hit rules, or null.
    virtual engine::Node* pickControl(const engine::Vec2& point) = 0;

    // come-in, with the backdrop ending at `backdropOpacity`.
    void addComeAction(uint8_t backdropOpacity);
    // halo
    void addWanAction();
    // exit
    void addExitAction();
    // A tap on close: squash, exit, and no touch is claimed any more.
    void onCloseTap(engine::Node* close);

    bool bannerWasVisible = false;
    // Where the layout puts the panel.
    engine::Vec2 panelRest;
};
