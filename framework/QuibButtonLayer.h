#pragma once
// The menu layer between the screens and the popups. For now it follows the scene
// switch (hidden on the logo and home screens, shown on every other one) and holds
// the rotating more-apps button, which slides in again at every switch. The
// fold-out menu and the Next button come with the layer's own work.

#include "engine/Layer.h"
#include "engine/Ref.h"

class KVAppZhuAnNiuView;

class QuibButtonLayer : public engine::Layer {
public:
    // Created and built (onRun) on first use.
    static QuibButtonLayer* getInstance();
    // Ends the run's layer (the next getInstance makes a fresh one).
    static void destroyInstance();

    void onRun();
    // Called by the scene switch for every new screen.
    void changeScene();
    // The more-apps button, or null when it could not be made.
    KVAppZhuAnNiuView* getAppButton() const { return appButton_.get(); }

    QuibButtonLayer() { setName("QuibButtonLayer"); }

private:
    engine::WeakPtr<KVAppZhuAnNiuView> appButton_;
};
