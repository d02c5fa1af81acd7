#pragma once
// The only code that touches the stored state: five fields of QuibData, the flags of
// the map stops, collection cards and trophies, the trophies' shelf places and the
// promotion identity, all in the engine's key-value settings.
//
// Storage is the master copy: the scene switch reads it again every time, so a
// value changed in memory lasts only until the next switch unless onWriteLocal ran.
// Every write is on disk when the call returns: onWriteLocal writes its whole set
// as one atomic file replacement, so a crash keeps either the old save or the new
// one, never a mix.

class QuibLocalManager {
public:
    static QuibLocalManager* getInstance();

    // Loads everything: the identity, the five fields, then the stops (stop 1 is
    // always open, every stop bought), the cards and the trophies. Keys never
    // written read 0, 0.0, false or "".
    void onReadLocal();
    // Stores everything but the identity. False when the file could not be written
    // (the values stay in memory and the next write tries again).
    bool onWriteLocal();
    // "kvad_mac_ip" to and from the ad services' identity.
    void readLocal_KVAD();
    bool writeLocal_KVAD();

private:
    QuibLocalManager() = default;
};
