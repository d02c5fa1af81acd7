#pragma once
// The layer of popups, above the screen and the button layer. A popup that must not
// share the window with the banner goes in through addHideBannerUI, which hides the
// banner while it is open and brings it back when it leaves through
// removeHideBannerUI.

#include "engine/Layer.h"

class QuibUiLayer : public engine::Layer {
public:
    static QuibUiLayer* getInstance();
    // Ends the run's layer (the next getInstance makes a fresh one).
    static void destroyInstance();

    // Adds the node (z 0); remembers whether a banner was wanted and, if so, hides it.
    void addHideBannerUI(engine::Node* node);
    // Removes the node (with cleanup); shows the banner again if one was wanted when
    // the popup opened.
    void removeHideBannerUI(engine::Node* node);

    bool getBannerWasVisible() const { return bannerWasVisible; }

    QuibUiLayer() { setName("QuibUiLayer"); }

private:
    // One flag: a second popup opened over the first overwrites it (with false, as
    // the banner is hidden by then).
    bool bannerWasVisible = false;
};
