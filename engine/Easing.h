#pragma once
// Easing curves as pure functions of t in 0..1. Each maps 0 to 0 and 1 to 1
// exactly, so an eased action still ends on its target.

namespace engine::easing {

// How far the back curves swing past their ends (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

constexpr float linear(float t) { return t; }

// Pulls back below 0 first, then accelerates to 1.
constexpr float backIn(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

// Shoots past 1 and settles back on it.
constexpr float backOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

}  // namespace engine::easing
