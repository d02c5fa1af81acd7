/*
 * Holds one lazily made list of stop records; the two opening methods move a stop only forward,
 * from closed to open to bought, and save after each change.
 */
#include "framework/MapManager.h"

#include "framework/QuibLocalManager.h"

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

// Appends without clearing, so a second call would leave twelve records, of which getMap finds
// only the first six.
void MapManager::onInitMap() {
    for (int id = 1; id <= 6; ++id) maps.push_back(MAP_TYPE{id, false, false});
}

MAP_TYPE MapManager::getMap(int id) const {
    for (const MAP_TYPE& m : maps)
        if (m.id == id) return m;
    return MAP_TYPE{id, false, false};
}

void MapManager::onOpenMap(int id) {
    for (MAP_TYPE& m : maps) {
        if (m.id != id) continue;
        if (m.open) return;
        // Marker and flag are both set before the write, so the save sees the stop open.
        setNewOpenMap(id);
        m.open = true;
        QuibLocalManager::getInstance()->onWriteLocal();
    }
}

void MapManager::onOpenBuyMap(int id) {
    for (MAP_TYPE& m : maps) {
        if (m.id != id) continue;
        if (!m.open || m.buyOpen) return;
        m.buyOpen = true;
        QuibLocalManager::getInstance()->onWriteLocal();
        return;
    }
}
