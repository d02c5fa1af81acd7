#pragma once
// A promotion popup during which no banner shows: entering hides the platform's
// banner and the house banner, leaving asks for the banner again, whether or not
// one showed before (the privacy popup and the own house ad's popups).

#include "framework/SUIADView.h"

class KVPromoPopupView : public SUIADView {
public:
    void onEnter() override;
    void onExit() override;

protected:
    KVPromoPopupView() = default;
};

// The own house ad's popups: a close button and the ad itself. Taps count only
// while the popup stands in place (opacity 255), and every touch is claimed. A
// tap on the ad opens the advertised app and the popup stays; close squashes,
// slides the popup out and lets the feed load its next ad.
class KVADPopupView : public KVPromoPopupView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    virtual void addExitAction() = 0;

protected:
    KVADPopupView() = default;
    virtual engine::Node* getCloseButton() const = 0;
    virtual engine::Node* getAdNode() const = 0;
};
