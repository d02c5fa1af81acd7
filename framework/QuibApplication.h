#pragma once
// The game's application object and its hooks: launch, going to the background
// and coming back. Exactly one exists; the native start entry makes it and keeps
// it (a second call replaces it, deleting the first afterwards).
//
// The hosts do not hold it themselves: createGameApplication() calls the native
// entry and hands them a small object that passes the hooks on and ends the run
// when the host drops it (every singleton of the game back to a fresh run).

#include "engine/Application.h"

class QuibApplication : public engine::Application {
public:
    QuibApplication();
    ~QuibApplication() override;

    void initSurfaceAttributes(engine::SurfaceAttributes& attributes) override;
    // Builds the scene (QuibMain) and switches to the logo screen without curtain.
    bool applicationDidFinishLaunching() override;
    // Notes when the app left (QuibData IsGuaQi, GuaQiShiJian) and stops the frame loop.
    void applicationDidEnterBackground() override;
    // Back after 120 s or more, on any screen but the logo: the platform's app-open
    // ad. The frame loop runs again in every case.
    void applicationWillEnterForeground() override;

    // The object the native entry keeps, or null.
    static QuibApplication* getInstance();
    // How many application objects exist (a replaced one must be gone).
    static int getLiveCount();
    // Frees the object the native entry keeps.
    static void destroyInstance();
    // Every game singleton back to the state of a fresh run: layers gone, shared
    // state at its defaults (snapshots released), managers emptied, callbacks off.
    static void resetRun();

    // Away for more than this many seconds brings the app-open ad.
    static constexpr int kAwaySecondsForOpenAd = 119;
};

// The native start entry: what the platform side calls when it starts the native
// part of the app. Writes its one debug line under the log tag "main".
extern "C" __attribute__((visibility("default"), used)) void varnelle_android_app_init(void* env);
