#pragma once
// Steps the director's frames until a condition holds, the way the game runs:
// replies must arrive from inside mainLoop on this thread while frames keep going.
// It keeps the longest frame twice: as wall time, and as the frame's own time,
// which leaves out the time this thread stood ready but another had the CPU (a
// busy machine), and keeps what it worked and what it waited in a call.

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "engine/Director.h"

namespace testsupport {

struct FrameLoop {
    bool inFrame = false;
    std::chrono::duration<double> longestFrame{0};
    std::chrono::duration<double> longestOwnFrame{0};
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
        const double readyBefore = secondsReady();
        auto start = std::chrono::steady_clock::now();
        inFrame = true;
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        inFrame = false;
        auto took = std::chrono::steady_clock::now() - start;
        if (took > longestFrame) longestFrame = took;
        const std::chrono::duration<double> own =
            std::chrono::duration<double>(took) - std::chrono::duration<double>(secondsReady() - readyBefore);
        if (own > longestOwnFrame) longestOwnFrame = own;
        ++frames;
        // Only the test sleeps, to let the server thread and the kernel work.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Seconds this thread has stood ready to run without running (the kernel's
    // run delay); 0 where the kernel does not tell.
    static double secondsReady() {
        double ready = 0;
        if (FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
            unsigned long long running = 0, waiting = 0;
            if (std::fscanf(f, "%llu %llu", &running, &waiting) == 2) ready = double(waiting) * 1e-9;
            std::fclose(f);
        }
        return ready;
    }
};

}  // namespace testsupport
