#pragma once
// The twelve collection cards. The save loads and stores their open flags; nothing
// in the game collects a card yet, so onOpenCollect, which the lists and shelves
// call after every use, does nothing.

#include <vector>

struct COLLECTION_TYPE {
    int id = 0;     // 1 to 12, the tag of the card's node
    int value = 0;  // 5 + 100 * (id - 1); read by nothing
    bool open = false;
};

class CollectionManager {
public:
    static CollectionManager* getInstance();
    // Drops the run's records (the next getInstance fills them afresh).
    static void destroyInstance();

    void onInitCollect();
    void onOpenCollect() {}
    // A copy of the card with that id; {id, 0, false} for an unknown id.
    COLLECTION_TYPE getCollect(int id) const;
    // The records, for the save.
    std::vector<COLLECTION_TYPE>& getCollectList() { return cards; }

private:
    CollectionManager() = default;
    ~CollectionManager() = default;

    std::vector<COLLECTION_TYPE> cards;
};
