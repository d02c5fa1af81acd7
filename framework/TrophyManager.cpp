/*
 * Keeps the trophy records in one instance made on demand, and passes changes on to the save
 * through QuibLocalManager. Winning a trophy also stores its id as the waiting one, which
 * getIsNewOpenTrophy later turns into a popup.
 */
#include "framework/TrophyManager.h"

#include "framework/QuibEffectLayer.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibPopup.h"

namespace {
TrophyManager*& instance() {
    // Returned by reference, so that creating and destroying the manager change the same pointer.
    static TrophyManager* manager = nullptr;
    return manager;
}
}  // namespace

TrophyManager* TrophyManager::getInstance() {
    if (!instance()) {
        instance() = new TrophyManager();
        instance()->onInitTrophy();
    }
    return instance();
}

void TrophyManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

void TrophyManager::onInitTrophy() {
    for (int id = 1; id <= 6; ++id) trophies.push_back(TROPHY_TYPE{id, 0, 0, false});
}

void TrophyManager::onOpenTrophy(int id) {
    for (TROPHY_TYPE& t : trophies) {
        if (t.id != id || t.open) continue;
        t.open = true;
        setNewOpenTrophy(id);
        QuibLocalManager::getInstance()->onWriteLocal();
    }
}

void TrophyManager::changeTrophyPosition(int id, int x, int y) {
    for (TROPHY_TYPE& t : trophies) {
        if (t.id != id) continue;
        t.x = x;
        t.y = y;
    }
    // Written even when no record has this id.
    QuibLocalManager::getInstance()->onWriteLocal();
}

TROPHY_TYPE TrophyManager::getTrophy(int id) const {
    for (const TROPHY_TYPE& t : trophies)
        if (t.id == id) return t;
    return TROPHY_TYPE{id, 0, 0, false};
}

bool TrophyManager::getIsNewOpenTrophy() {
    if (getNewOpenTrophy() < 1) return false;
    // The answer is true even when no popup could be made, and the waiting id is not reset here.
    if (engine::Node* popup = QuibPopupMakers::make(QuibPopup::TrophyOpen))
        QuibEffectLayer::getInstance()->addChild(popup, 0);
    return true;
}
