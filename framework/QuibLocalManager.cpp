/*
 * Copies the game's progress between the key-value settings and the live managers, in both
 * directions. onReadLocal and onWriteLocal go through the same keys, apart from "_buy_open", which
 * is only written, so a field added to one needs its twin in the other under the same key and
 * type. Stops, cards and trophies are stored by id, not by position, and the loops fill in entries
 * their managers already hold.
 */
#include "framework/QuibLocalManager.h"

#include <string>

#include "engine/UserDefault.h"
#include "framework/CollectionManager.h"
#include "framework/MapManager.h"
#include "framework/QuibData.h"
#include "framework/QuibHouseAds.h"
#include "framework/QuibLog.h"
#include "framework/TrophyManager.h"

using engine::UserDefault;

namespace {

// Builds one setting's name: key("map", 3, "_open") gives "map3_open". With a changed stem, suffix
// or id, the value saved under the old name is no longer found.
std::string key(const char* stem, int id, const char* suffix) { return stem + std::to_string(id) + suffix; }

// Every setter inside the scope changes memory only; leaving it writes the file once.
class WriteBatch {
public:
    explicit WriteBatch(UserDefault* settings) : settings_(settings) { settings_->beginBatch(); }
    ~WriteBatch() {
        // Closes the batch when the scope is left early, say by an exception. After commit() it
        // does nothing, so endBatch runs once for each beginBatch.
        if (!done_) settings_->endBatch();
    }
    bool commit() {
        // Set ahead of endBatch, so the destructor cannot end the batch a second time.
        done_ = true;
        return settings_->endBatch();
    }

private:
    UserDefault* settings_;
    bool done_ = false;
};

}  // namespace

QuibLocalManager* QuibLocalManager::getInstance() {
    static QuibLocalManager* instance = new QuibLocalManager();
    return instance;
}

void QuibLocalManager::onReadLocal() {
    readLocal_KVAD();

    UserDefault* settings = UserDefault::getInstance();
    QuibData* data = QuibData::getInstance();
    data->setCoinNum(settings->getIntegerForKey("coin"));
    data->setRewardVideoStepNum(settings->getIntegerForKey("rewardVideoStepNum"));
    data->setMapRoleX(settings->getFloatForKey("map_role_x"));
    data->setMapRoleY(settings->getFloatForKey("map_role_y"));
    data->setMap(settings->getIntegerForKey("map"));

    for (MAP_TYPE& stop : MapManager::getInstance()->getMapList()) {
        // Stop 1 is open without a look at its stored flag, so a first run has somewhere to start;
        // stop 2 follows "map2_open", and so on.
        stop.open = stop.id == 1 ? true : settings->getBoolForKey(key("map", stop.id, "_open"));
        // The bought flag is written but never honoured: every stop counts as bought.
        stop.buyOpen = true;
    }
    for (COLLECTION_TYPE& card : CollectionManager::getInstance()->getCollectList())
        card.open = settings->getBoolForKey(key("collection", card.id, "_open"));
    for (TROPHY_TYPE& trophy : TrophyManager::getInstance()->getTrophyList()) {
        trophy.x = settings->getIntegerForKey(key("trophy", trophy.id, "_x"));
        trophy.y = settings->getIntegerForKey(key("trophy", trophy.id, "_y"));
        trophy.open = settings->getBoolForKey(key("trophy", trophy.id, "_open"));
    }
}

bool QuibLocalManager::onWriteLocal() {
    UserDefault* settings = UserDefault::getInstance();
    QuibData* data = QuibData::getInstance();
    // Has to stand before the first setter, which would otherwise write the file on its own.
    WriteBatch batch(settings);

    settings->setIntegerForKey("coin", data->getCoinNum());
    settings->setIntegerForKey("rewardVideoStepNum", data->getRewardVideoStepNum());
    settings->setFloatForKey("map_role_x", data->getMapRoleX());
    settings->setFloatForKey("map_role_y", data->getMapRoleY());
    settings->setIntegerForKey("map", data->getMap());

    for (const MAP_TYPE& stop : MapManager::getInstance()->getMapList()) {
        settings->setBoolForKey(key("map", stop.id, "_open"), stop.open);
        settings->setBoolForKey(key("map", stop.id, "_buy_open"), stop.buyOpen);
    }
    for (const COLLECTION_TYPE& card : CollectionManager::getInstance()->getCollectList())
        settings->setBoolForKey(key("collection", card.id, "_open"), card.open);
    for (const TROPHY_TYPE& trophy : TrophyManager::getInstance()->getTrophyList()) {
        settings->setIntegerForKey(key("trophy", trophy.id, "_x"), trophy.x);
        settings->setIntegerForKey(key("trophy", trophy.id, "_y"), trophy.y);
        settings->setBoolForKey(key("trophy", trophy.id, "_open"), trophy.open);
    }

    // Committed by hand because the destructor cannot hand the result back to the caller.
    const bool ok = batch.commit();
    // The settings store has warned once, with the reason; this only names the save.
    if (!ok) QuibLog::debug("save", "the save could not be written");
    return ok;
}

void QuibLocalManager::readLocal_KVAD() {
    QuibHouseAds::getInstance()->setIdentity(UserDefault::getInstance()->getStringForKey("kvad_mac_ip"));
}

bool QuibLocalManager::writeLocal_KVAD() {
    // A single value needs no batch: the setter's own result tells whether the write worked.
    const bool ok =
        UserDefault::getInstance()->setStringForKey("kvad_mac_ip", QuibHouseAds::getInstance()->getIdentity());
    if (!ok) QuibLog::debug("save", "the identity could not be written");
    return ok;
}
