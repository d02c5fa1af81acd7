#include "ads/KVYinSiManager.h"

KVYinSiManager* KVYinSiManager::getInstance() {
    static KVYinSiManager* instance = new KVYinSiManager();
    return instance;
}
