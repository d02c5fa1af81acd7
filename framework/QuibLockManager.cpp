#include "framework/QuibLockManager.h"

#include "framework/QuibUiLayer.h"

QuibLockManager* QuibLockManager::getInstance() {
    static QuibLockManager* instance = new QuibLockManager();
    return instance;
}

void QuibLockManager::changeLockIcon() {}

void QuibLockManager::onRewardVideoClose(bool) {
    QuibUiLayer::getInstance()->removeChildByName(kVideoLoadingName, true);
}
