/*
 * Keeps the card records in one lazily made instance that is filled before it is first handed out.
 */
#include "framework/CollectionManager.h"

namespace {
CollectionManager*& instance() {
    static CollectionManager* manager = nullptr;
    return manager;
}
}  // namespace

CollectionManager* CollectionManager::getInstance() {
    if (!instance()) {
        instance() = new CollectionManager();
        instance()->onInitCollect();
    }
    return instance();
}

void CollectionManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

void CollectionManager::onInitCollect() {
    // Card 1 gets the value 5, card 2 gets 105 and card 12 gets 1105. This appends, so a second
    // call would double the cards.
    for (int id = 1; id <= 12; ++id) cards.push_back(COLLECTION_TYPE{id, 5 + 100 * (id - 1), false});
}

COLLECTION_TYPE CollectionManager::getCollect(int id) const {
    for (const COLLECTION_TYPE& c : cards)
        if (c.id == id) return c;
    return COLLECTION_TYPE{id, 0, false};
}
