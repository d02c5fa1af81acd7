#pragma once
// What the modal house-ad popups share: while one is up the banner is hidden
// (and asked back when it leaves, if it was wanted), every touch is claimed,
// and leaving refreshes the popup's feed so that the next popup shows the next ad.
//
// The popups' own layouts (pictures, paging, play and close buttons) come with
// the house-ad work; until then a popup is a grey backdrop that a tap closes.

#include "framework/SUIADView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class ADPopupView : public SUIADView {
public:
    void onEnter() override;
    void onExit() override;
    void onRun() override;
    // Claims every touch until the popup starts closing.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // A tap closes the popup.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    bool getBannerWasVisible() const { return bannerWasVisible; }

protected:
    ADPopupView() = default;
    // Marks the popup closing and removes it.
    virtual void onClose();
    // The feed this popup shows.
    virtual void refreshFeed() = 0;

    bool bannerWasVisible = false;
};
