#include "platform/VirtualTimer.h"

#include <algorithm>

namespace platform {

namespace {
// Sums of 1/60 s frames drift a little below whole seconds.
constexpr double kSlack = 1e-6;
}  // namespace

VirtualTimer::VirtualTimer() {
    hook_ = engine::Director::getInstance()->addFrameHook([this] { poll(); });
}

VirtualTimer::~VirtualTimer() { engine::Director::getInstance()->removeFrameHook(hook_); }

void VirtualTimer::after(double seconds, std::function<void()> fn) {
    const double now = engine::Director::getInstance()->getTotalTime();
    items_.push_back({now + std::max(0.0, seconds), nextOrder_++, std::move(fn)});
}

void VirtualTimer::poll() {
    const double now = engine::Director::getInstance()->getTotalTime();
    std::vector<Item> due;
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->due <= now + kSlack) {
            due.push_back(std::move(*it));
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // Work added while these run waits for the next poll.
    for (Item& item : due)
        if (item.fn) item.fn();
}

}  // namespace platform
