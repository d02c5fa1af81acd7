#pragma once
// The game the hosts start. createGameApplication() (declared with the engine's
// application) is defined by the game library; the hosts call
// makeGameApplication(), which tests of the hosts may point at a stand-in game of
// their own. registerGame() connects the floors of the game first.

#include <functional>
#include <memory>

#include "engine/Application.h"

namespace app {

using GameApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;
// Replaces the game for the hosts started afterwards; an empty factory restores it.
void setGameApplicationFactory(GameApplicationFactory factory);
// The replacement's game when one is set, otherwise createGameApplication().
// Registers the game's floors first either way.
std::unique_ptr<engine::Application> makeGameApplication();
// Hands the lower floors what the higher ones draw and do: the screen of every
// scene, the popups of the button layer and the trophies, the ads floor's hooks
// and its part of the reset list. Once is enough; again does no harm.
void registerGame();

}  // namespace app
