#pragma once
// The one instance of a layer that lives across scenes (background, main, UI,
// effect and button layers): made on first use; destroy() detaches and empties
// it before dropping it, so children that point back at it go with it.

#include "engine/Ref.h"

template <class Layer>
class LayerSingleton {
public:
    static engine::RefPtr<Layer>& slot() {
        static engine::RefPtr<Layer> layer;
        return layer;
    }
    // Null only when the layer cannot be made.
    static Layer* get() {
        if (!slot()) slot() = engine::createObject<Layer>();
        return slot().get();
    }
    static void destroy() {
        if (Layer* layer = slot().get()) {
            layer->removeFromParent();
            layer->removeAllChildren();
        }
        slot().reset();
    }
};
