#pragma once
// Ready-made animations for the house-ad popups and the promotion views: the
// spinner of a picture slot, the squash of a pressed button, a shake, and a few
// more. Each call starts engine actions on a node (or on a sprite it makes) and
// returns at once. The pictures on the effect layer remove themselves at the end
// of their run; the endless ones run until their node goes.

#include <string>

#include "engine/Math.h"

namespace engine {
class Node;
}

class EffectManager {
public:
    static EffectManager* getInstance();

    // Turns for ever, one way at 225° a second: to 180° in 0.8 s, to 360° in 0.8 s, back to 0.
    void addXuanZhuanLoading(engine::Node* node);
    // Stops the node's actions, then squashes it: (1.1, 0.7), (0.9, 1.1) and back to
    // (sx, sy), 0.1 s each, so presses never stack and it always ends at (sx, sy).
    void playToFlatToInit(engine::Node* node, float sx, float sy);
    // Rocks for ever: to -15° in 0.5 s, to +15° in 0.5 s.
    void playShake(engine::Node* node);
    // From scale 0 to (sx, sy) in 0.5 s, overshooting a little.
    void playBySmallToBig(engine::Node* node, float sx, float sy);
    // From (sx, sy) to 0 in 0.5 s, pulling back first.
    void playByBigToSmall(engine::Node* node, float sx, float sy);
    // From its scale to 0 in 0.5 s, overshooting.
    void PlayToSmall(engine::Node* node);
    // Narrows to (0.8 s, s) and widens back to (s, s), 0.2 s each (s: its scale now).
    void playToFineToWide(engine::Node* node);
    // Hops for ever on the spot where it stands now: 50 high, 0.5 s a hop.
    void playJump(engine::Node* node);
    // Brings a tool in from beside the window (from the right when it stands at
    // x >= 384, else from the left) in 1 s, with "daojuchuxian.mp3", then shakes it.
    void addToolEffect(engine::Node* node);
    // A tick "ed_anniu/duigou.png" that pops onto the bottom middle of the node.
    void addDuiGou(engine::Node* node);
    // A label in "shu.fnt" that flies on the effect layer from `from` to `to` in 0.5 s.
    void addFlyLabel(std::string text, engine::Vec2 from, engine::Vec2 to);
    // The camera flash over the whole window, with "printscreen/xiangji.mp3".
    void addPrintScreen();
    // A black curtain over the whole window: in 0.5 s, 1 s held, out 0.5 s.
    void addZhuanChang();

    static constexpr float kSpinHalfTurnSeconds = 0.8f;
    static constexpr float kSquashStepSeconds = 0.1f;
    static constexpr int kEffectZOrder = 200;

private:
    EffectManager() = default;
};
