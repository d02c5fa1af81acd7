/*
 * Keeps one replaceable factory and asks it for the game, falling back to createGameApplication()
 * while it is empty.
 */
#include "app/GameFactory.h"

namespace app {

namespace {
GameApplicationFactory& replacement() {
    // Created on first use, so it is ready even if called during static initialisation.
    static GameApplicationFactory factory;
    return factory;
}
}  // namespace

void setGameApplicationFactory(GameApplicationFactory factory) { replacement() = std::move(factory); }

std::unique_ptr<engine::Application> makeGameApplication() {
    return replacement() ? replacement()() : createGameApplication();
}

}  // namespace app
