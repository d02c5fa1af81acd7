/*
 * Creates the one flag holder on first use and keeps it.
 */
#include "ads/ADManager.h"

ADManager* ADManager::getInstance() {
    static ADManager* instance = new ADManager();
    return instance;
}
