#pragma once
// Delayed work on the director's virtual clock, for the platform stand-ins (an ad
// that "loads" a second after it is asked for). Polled by a frame hook, so due work
// runs on the main thread at the start of a frame, never inside a platform call.
// Time is Director::getTotalTime(): it does not advance while the animation is stopped.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Director.h"

namespace platform {

class VirtualTimer {
public:
    VirtualTimer();
    ~VirtualTimer();
    VirtualTimer(const VirtualTimer&) = delete;
    VirtualTimer& operator=(const VirtualTimer&) = delete;

    // Runs fn once `seconds` of game time have passed (0: at the next frame's poll).
    void after(double seconds, std::function<void()> fn);
    void clear() { items_.clear(); }
    size_t pending() const { return items_.size(); }

private:
    void poll();

    struct Item {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Item> items_;
    uint64_t nextOrder_ = 0;
    engine::Director::HookId hook_ = 0;
};

}  // namespace platform
