#pragma once
// The ad views are put straight on the running scene: looking them up there by kind.

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace adstest {

// The first direct child of `parent` of that kind, or null.
template <class T>
T* firstChildOf(const engine::Node* parent) {
    if (parent)
        for (engine::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}
// The number of direct children of `parent` of that kind.
template <class T>
int countChildrenOf(const engine::Node* parent) {
    int n = 0;
    if (parent)
        for (engine::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
    return n;
}
// The same on the running scene.
template <class T>
T* firstOnScene() {
    return firstChildOf<T>(engine::Director::getInstance()->getRunningScene());
}
template <class T>
int countOnRunningScene() {
    return countChildrenOf<T>(engine::Director::getInstance()->getRunningScene());
}

}  // namespace adstest
