#pragma once
// A node the size of the window, anchored at (0, 0).

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getKind() const override { return "Layer"; }
};

}  // namespace engine
