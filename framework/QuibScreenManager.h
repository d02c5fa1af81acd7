#pragma once
// The one owner of the current scene id and of the screen-size arithmetic.
//
// Scale helpers: every window size is read from the director at the call, so a
// window that changes size (tests, a resized desktop window) is always honoured.
// Designs are drawn at 768 x 1024 (popups 680 x 1024); the "small" factor
// getScreenSmallScale(768, 1024) is the design-to-window factor used for sizes,
// strokes and drag thresholds everywhere.

namespace engine {
class Node;
}

class QuibScreenManager {
public:
    static QuibScreenManager* getInstance();

    // ---- scale and visibility helpers ------------------------------------------
    // max(W / w, H / h): covers the window, may crop.
    float getScreenBigScale(float w, float h) const;
    // min(W / w, H / h): fits inside the window.
    float getScreenSmallScale(float w, float h) const;
    // W / w and H / h: stretched to the window.
    float getScreenFullScaleX(float w) const;
    float getScreenFullScaleY(float h) const;
    // Product of the scales of the node and every ancestor (the size it is drawn
    // at); 1 for null.
    float getScreenNodeScaleX(engine::Node* node) const;
    float getScreenNodeScaleY(engine::Node* node) const;
    // True when every ancestor is visible; the node's own flag is not looked at.
    // False for null.
    bool getScreenNodeVisible(engine::Node* node) const;
    // True for tall windows (H / W of 1.5 or more).
    bool getOffsetMoveUp() const;

    // ---- scene switch ----------------------------------------------------------
    // (current scene, changeScene, loadingCallBack: declared here by the scene switch)

private:
    QuibScreenManager() = default;
    // ---- scene switch state ----------------------------------------------------
};
