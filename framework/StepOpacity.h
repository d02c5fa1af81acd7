#pragma once
// A target's opacity doubles as the state of its step on the care stages, the
// jewellery stages and in the gem workshop. Only these five values are states;
// anything strictly between claimed-while-fading-in and shown means partly
// rubbed away or partly filled in.

#include <cstdint>

// Removed: never hit again.
inline constexpr uint8_t kOpacityGone = 0;
// Still to appear: invisible, yet a touch still finds it.
inline constexpr uint8_t kOpacityPending = 1;
// Claimed while it fades in, so a second move cannot start the fade again.
inline constexpr uint8_t kOpacityFadingIn = 2;
// Claimed while it leaves, so a second move cannot start the exit again.
inline constexpr uint8_t kOpacityLeaving = 254;
// There: dirt still to clean, or a bubble, drop, blob or gem that has appeared.
inline constexpr uint8_t kOpacityShown = 255;
