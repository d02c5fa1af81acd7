#pragma once
// Builds the one scene of the run: search paths, the scene itself, the stored state,
// the start-up requests of the promotion server, the five layers and the banner
// backdrop. Nothing of it is ever replaced; screens change inside the main layer.

class QuibMain {
public:
    void onRun();
};
