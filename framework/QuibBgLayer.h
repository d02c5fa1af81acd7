#pragma once
// The bottom layer of the scene. No screen adds to it; it listens for the back key,
// which opens the exit popup.

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

namespace engine {
class Event;
}

class QuibBgLayer : public engine::Layer {
public:
    static QuibBgLayer* getInstance();
    // Ends the run's layer (the next getInstance makes a fresh one).
    static void destroyInstance();

    // Adds the keyboard listener (scene-graph priority).
    void onEnter() override;
    // The back key (engine code 6) opens the exit popup; every other key is ignored.
    void onKeyReleased(int keyCode, engine::Event* event);

    QuibBgLayer() { setName("QuibBgLayer"); }

private:
    engine::WeakPtr<engine::EventListener> keyListener_;
};
