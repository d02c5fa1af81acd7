#include "framework/SUIManager.h"

SUIManager* SUIManager::getInstance() {
    // Lives for the whole run.
    static SUIManager* instance = new SUIManager();
    return instance;
}
