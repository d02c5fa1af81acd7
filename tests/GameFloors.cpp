// Every test program (and the benchmarks) starts with the game's floors connected, as the hosts do
// before a launch: tests that build screens or switch scenes without a host still
// meet the real screens and ad hooks.
#include "app/GameFactory.h"

namespace {
const bool registered = [] {
    app::registerGame();
    return true;
}();
}  // namespace
