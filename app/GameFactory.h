#pragma once
// The game the hosts start. createGameApplication() is defined by the game library;
// the hosts call makeGameApplication(), which tests of the hosts may point at a
// stand-in game of their own.

#include <functional>
#include <memory>

#include "engine/Application.h"

std::unique_ptr<engine::Application> createGameApplication();

namespace app {

using GameApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;
// Replaces the game for the hosts started afterwards; an empty factory restores it.
void setGameApplicationFactory(GameApplicationFactory factory);
// The replacement's game when one is set, otherwise createGameApplication().
std::unique_ptr<engine::Application> makeGameApplication();

}  // namespace app
