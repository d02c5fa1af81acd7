#include "framework/QuibScreenManager.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Node.h"

using engine::Director;
using engine::Node;

QuibScreenManager* QuibScreenManager::getInstance() {
    // Lives for the whole run.
    static QuibScreenManager* instance = new QuibScreenManager();
    return instance;
}

// ---- scale and visibility helpers --------------------------------------------

float QuibScreenManager::getScreenBigScale(float w, float h) const {
    return std::max(getScreenFullScaleX(w), getScreenFullScaleY(h));
}

float QuibScreenManager::getScreenSmallScale(float w, float h) const {
    return std::min(getScreenFullScaleX(w), getScreenFullScaleY(h));
}

float QuibScreenManager::getScreenFullScaleX(float w) const { return Director::getInstance()->getWinSize().width / w; }

float QuibScreenManager::getScreenFullScaleY(float h) const { return Director::getInstance()->getWinSize().height / h; }

float QuibScreenManager::getScreenNodeScaleX(Node* node) const { return node ? node->getAccumulatedScaleX() : 1.0f; }

float QuibScreenManager::getScreenNodeScaleY(Node* node) const { return node ? node->getAccumulatedScaleY() : 1.0f; }

bool QuibScreenManager::getScreenNodeVisible(Node* node) const {
    if (!node) return false;
    for (Node* p = node->getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

bool QuibScreenManager::getOffsetMoveUp() const {
    const engine::Size win = Director::getInstance()->getWinSize();
    return win.width > 0 && win.height / win.width >= 1.5f;
}

// ---- scene switch --------------------------------------------------------------
// (changeScene and loadingCallBack follow here)
