#pragma once
// The top layer: hint heads, stars, particles, the dragged sprite, the loading
// curtain and the trophy-won popup draw here, above screens and popups. For now it
// holds what the scene switch clears (the star flag and the hint heads by name);
// the heads, stars and particles themselves come with the layer's own work.

#include "engine/Layer.h"

class QuibEffectLayer : public engine::Layer {
public:
    static QuibEffectLayer* getInstance();
    // Ends the run's layer (the next getInstance makes a fresh one).
    static void destroyInstance();

    virtual bool getIsScreenStar() const { return screenStar_; }
    virtual void setIsScreenStar(bool on) { screenStar_ = on; }

    // Each removes its head by name, with cleanup; nothing when there is none.
    void removeClickHead();
    void removeMoveHead();
    // Only the first "circle_head": each add puts one more hand up.
    void removeCricleHead();

    QuibEffectLayer() { setName("QuibEffectLayer"); }

private:
    bool screenStar_ = false;
};
