#pragma once
// The game's hooks, called by the host: once at launch, and when the app leaves
// and returns to the screen.

#include <memory>

namespace engine {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual void initSurfaceAttributes(SurfaceAttributes& attributes) {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine

// The game the hosts start, defined by the game. The engine only declares it.
std::unique_ptr<engine::Application> createGameApplication();
