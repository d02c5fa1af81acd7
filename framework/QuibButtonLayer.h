#pragma once
// The menu layer between the screens and the popups. For now it only follows the
// scene switch: it is hidden on the logo and home screens and shown on every other
// one. The fold-out menu, the Next button and the more-apps button come with the
// layer's own work.

#include "engine/Layer.h"

class QuibButtonLayer : public engine::Layer {
public:
    // Created and built (onRun) on first use.
    static QuibButtonLayer* getInstance();
    // Ends the run's layer (the next getInstance makes a fresh one).
    static void destroyInstance();

    void onRun();
    // Called by the scene switch for every new screen.
    void changeScene();

    QuibButtonLayer() { setName("QuibButtonLayer"); }
};
