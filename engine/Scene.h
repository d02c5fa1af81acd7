#pragma once
// The root of the running tree. Its content size is the window.

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getKind() const override { return "Scene"; }
};

}  // namespace engine
