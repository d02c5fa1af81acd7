#pragma once
// The six stops of the stage map, in stop order. The save loads and stores their
// flags; no screen opens a stop or reads a record: every stop can always be chosen.

#include <vector>

struct MAP_TYPE {
    int id = 0;  // 1 to 6, the tag of the stop's picture
    bool open = false;
    bool buyOpen = false;
};

class MapManager {
public:
    static MapManager* getInstance();
    // Drops the run's records (the next getInstance fills them afresh).
    static void destroyInstance();

    // Appends stops 1 to 6, closed and not bought.
    void onInitMap();
    // A copy of the record with that id; {id, false, false} for an unknown id.
    MAP_TYPE getMap(int id) const;
    // The records, for the save.
    std::vector<MAP_TYPE>& getMapList() { return maps; }

    // Opens a closed stop, marks it as the newly opened one and stores the game;
    // an open stop is left as it is.
    void onOpenMap(int id);
    // Marks an open stop as bought and stores the game; nothing for a closed or
    // already bought stop.
    void onOpenBuyMap(int id);

    virtual int getNewOpenMap() const { return newOpenMap; }
    virtual void setNewOpenMap(int id) { newOpenMap = id; }

private:
    MapManager() = default;
    virtual ~MapManager() = default;

    int newOpenMap = 0;
    std::vector<MAP_TYPE> maps;
};
