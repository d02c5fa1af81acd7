#pragma once
// Steps the director's frames until a condition holds, the way the game runs:
// replies must arrive from inside mainLoop on this thread while frames keep going.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Director.h"

namespace testsupport {

struct FrameLoop {
    bool inFrame = false;
    std::chrono::duration<double> longestFrame{0};
    int frames = 0;

    // True when done() held within the given wall-clock seconds.
    bool stepUntil(const std::function<bool()>& done, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            step();
        }
        return true;
    }
    // Steps frames for a while regardless (to see that nothing arrives).
    void stepFor(double seconds) {
        stepUntil([] { return false; }, seconds);
    }
    void step() {
        auto start = std::chrono::steady_clock::now();
        inFrame = true;
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        inFrame = false;
        auto took = std::chrono::steady_clock::now() - start;
        if (took > longestFrame) longestFrame = took;
        ++frames;
        // Only the test sleeps, to let the server thread and the kernel work.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

}  // namespace testsupport
