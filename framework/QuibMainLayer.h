#pragma once
// The layer that holds the current screen. The scene switch hands every new
// screen to addUINode, which adds it and remembers it as the UI node.
//
// The remembered screen is weak and counts only while it is still a child of this
// layer: once the switch empties the layer, getUINode() answers null, so nothing
// (a tap during the curtain, a second switch) reaches a screen that has left.
//
// While a banner shows, the ad bridge raises this layer by the banner height.

#include "engine/Layer.h"
#include "engine/Ref.h"

class QuibMainLayer : public engine::Layer {
public:
    static QuibMainLayer* getInstance();
    // Ends the run's layer (the next getInstance makes a fresh one).
    static void destroyInstance();

    // Null does nothing (and keeps the remembered screen); otherwise adds the node
    // at z 0 and remembers it.
    void addUINode(engine::Node* node);

    virtual engine::Node* getUINode() const;
    virtual void setUINode(engine::Node* node);

    QuibMainLayer() { setName("QuibMainLayer"); }

private:
    engine::WeakPtr<engine::Node> uiNode_;
};
