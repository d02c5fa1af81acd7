#pragma once
// The six trophies and the trophy waiting to be celebrated. The save loads and
// stores each trophy's shelf place and open flag; every change here is written at
// once. While a trophy waits (getNewOpenTrophy() >= 1) the scene switch goes
// nowhere but the shelf: it asks getIsNewOpenTrophy(), which puts the trophy-won
// popup up instead. Nothing in the game opens a trophy yet.

#include <vector>

struct TROPHY_TYPE {
    int id = 0;  // 1 to 6, the tag of the trophy's nodes on the shelf
    int x = 0;   // shelf place in design units; (0, 0) is not placed yet
    int y = 0;
    bool open = false;
};

class TrophyManager {
public:
    static TrophyManager* getInstance();
    // Drops the run's records (the next getInstance fills them afresh).
    static void destroyInstance();

    void onInitTrophy();
    // Wins a trophy: open, waiting to be celebrated, and the save written. A trophy
    // already open (or an unknown id) changes nothing.
    void onOpenTrophy(int id);
    // Sets the trophy's place and writes the save.
    void changeTrophyPosition(int id, int x, int y);
    // A copy of the trophy with that id; {id, 0, 0, false} for an unknown id.
    TROPHY_TYPE getTrophy(int id) const;
    // False while no trophy waits; otherwise puts the trophy-won popup on the effect
    // layer and answers true.
    bool getIsNewOpenTrophy();
    // The records, for the save.
    std::vector<TROPHY_TYPE>& getTrophyList() { return trophies; }

    virtual int getNewOpenTrophy() const { return newOpenTrophy; }
    virtual void setNewOpenTrophy(int id) { newOpenTrophy = id; }

private:
    TrophyManager() = default;
    virtual ~TrophyManager() = default;

    int newOpenTrophy = 0;
    std::vector<TROPHY_TYPE> trophies;
};
