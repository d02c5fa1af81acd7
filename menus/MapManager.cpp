/*
 * Keeps the single MapManager, built on first use with six closed records and built afresh after
 * destroyInstance.
 */
#include "menus/MapManager.h"

namespace {
MapManager*& instance() {
    static MapManager* manager = nullptr;
    return manager;
}
}  // namespace

MapManager* MapManager::getInstance() {
    if (!instance()) {
        instance() = new MapManager();
        instance()->onInitMap();
    }
    return instance();
}

void MapManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

void MapManager::onInitMap() {
    for (int id = 1; id <= 6; ++id) maps.push_back(MAP_TYPE{id, false, false});
}

MAP_TYPE MapManager::getMap(int id) const {
    for (const MAP_TYPE& m : maps)
        if (m.id == id) return m;
    // An unknown id gets a closed record, so callers need no check.
    return MAP_TYPE{id, false, false};
}
