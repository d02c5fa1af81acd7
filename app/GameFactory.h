#pragma once
// The game the hosts start. Declared here, defined by the game library.

#include <memory>

#include "engine/Application.h"

std::unique_ptr<engine::Application> createGameApplication();
