#pragma once
// A small stand-in game for tests of the hosts, so that they do not depend on the
// real game's screens: a "demo" layer with a "title" label, three "nail" sprites
// (tags 1 to 3) and a "play" button whose taps toggle the title and count in the
// setting "demo_taps". The back key ends it.
//
//   app::setGameApplicationFactory(testsupport::createDemoGame);   // hosts start it
//   app::setGameApplicationFactory(nullptr);                       // the real game again

#include <memory>

#include "engine/Application.h"

namespace testsupport {

std::unique_ptr<engine::Application> createDemoGame();

}  // namespace testsupport
