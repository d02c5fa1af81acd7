#pragma once
// Small rewards every screen shares: a springy pulse on a tapped or picked-up
// thing, and a burst of particles with a chime when a step is finished or a
// decoration is put on. Stateless; the particles go on the effect layer, the chime
// through the sound switch (so with sound off the burst still shows, silently).

#include <functional>

namespace engine {
class Node;
}

class QuibEffectManager {
public:
    static QuibEffectManager* getInstance();

    // Up to 1.2 times the node's scale in 0.2 s and back to exactly that scale in
    // 0.2 s, both with a back-out ease. Each axis keeps its own scale, so a mirrored
    // node stays mirrored. With `done`, it is called 0.4 s later (an action of the
    // node, so it is dropped when the node leaves first). Null node: nothing.
    void playBigToSmall(engine::Node* node, std::function<void()> done = nullptr);
    // Narrowed to 0.8 of its width in 0.2 s and widened back in 0.2 s (back-out).
    void playFineToWide(engine::Node* node);
    // Turns the node for ever: to 180 degrees, to 360, back to 0, each half turn in
    // `halfTurnSeconds` (light rays, spinners). Null node: nothing.
    void addTurnForever(engine::Node* node, float halfTurnSeconds);
    // One of "wancheng1.plist" ... "wancheng4.plist" at the node, then "lingling.mp3".
    void addFinishedPar(engine::Node* node);
    // One of "sanhua1.plist" ... "sanhua3.plist" at the node, then "lingling.mp3".
    void addDressUpPar(engine::Node* node);

    static constexpr float kPulseSeconds = 0.2f;

private:
    QuibEffectManager() = default;
};
