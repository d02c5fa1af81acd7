#pragma once
// One ad-open flag for the whole run (nothing in the game reads it).

class ADManager {
public:
    static ADManager* getInstance();

    // Does nothing.
    void showInterstial() {}
    virtual bool getAdOpen() const { return adOpen; }
    virtual void setAdOpen(bool open) { adOpen = open; }

private:
    ADManager() = default;
    virtual ~ADManager() = default;

    bool adOpen = true;
};
