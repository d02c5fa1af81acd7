#pragma once
// The one owner of the current scene id and of the screen-size arithmetic.
//
// Scale helpers: every window size is read from the director at the call, so a
// window that changes size (tests, a resized desktop window) is always honoured.
// Designs are drawn at kDesignSize, 768 x 1024 (popups 680 x 1024); the "small"
// factor getScreenSmallScale() is the design-to-window factor used for sizes,
// strokes and drag thresholds everywhere.

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/CURRENTSCENE.h"
#include "framework/QuibMakerRegistry.h"

namespace engine {
class Node;
}

class QuibScreenManager {
public:
    static QuibScreenManager* getInstance();

    // ---- scale and visibility helpers ------------------------------------------
    // The size the screens' layouts are drawn for.
    static constexpr engine::Size kDesignSize{768, 1024};
    // max(W / w, H / h): covers the window, may crop.
    float getScreenBigScale(float w, float h) const;
    float getScreenBigScale() const { return getScreenBigScale(kDesignSize.width, kDesignSize.height); }
    // min(W / w, H / h): fits inside the window.
    float getScreenSmallScale(float w, float h) const;
    float getScreenSmallScale() const { return getScreenSmallScale(kDesignSize.width, kDesignSize.height); }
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
    // Whether a stored place (x, y) in the space of `layout` (a loaded layout's
    // root or group) may be used: both finite and inside the window as seen from
    // that space, edges included (on a tall window that is more than the layout's
    // own box). A place read back from the store that fails this is not used.
    bool getIsPlaceInside(const engine::Node* layout, float x, float y) const;

    // ---- scene switch ----------------------------------------------------------
    // The only place where the screen of the main layer is replaced. In order: ad
    // preloads, popup count reset, the trophy gate (a waiting trophy keeps the
    // current scene and shows its popup instead), the snapshots of a nail-art or
    // ring stage being left, then the new id, banner hidden, hints, sounds and
    // layers cleared, the stored state read again, and the new screen built at once
    // or behind the loading curtain:
    //   0.3 s: layers emptied (popups too), a pending language change applied;
    //   1.2 s: the engine's cached data purged, the new screen's pictures asked ahead;
    //   0.5 s: loadingCallBack() builds the screen;
    //   0.1 s: the curtain goes.
    // A second switch during the curtain clears the effect layer, and with it the
    // first curtain and its steps. Without a curtain (it could not be made) the same
    // steps run on the effect layer itself, so a screen is always built.
    void changeScene(CURRENTSCENE next, bool withLoading);
    // A bare id, as scripts and tests give one.
    void changeScene(int next, bool withLoading) { changeScene(CURRENTSCENE(next), withLoading); }
    // Builds the screen of the current scene (the button layer, banner and
    // interstitial of the scene first) and hands it to the main layer.
    void loadingCallBack();
    // 0 until the first switch.
    CURRENTSCENE getCurrentScene() const { return currentScene_; }

    // The screens are drawn by the floors above: each scene's maker builds its
    // screen (autoreleased; null for none, e.g. before the mode is chosen). A scene
    // without a maker builds no screen. Makers outlive a run's reset; an empty one
    // removes the scene's maker.
    //
    // `layouts` names the layouts the screen loads, so that their pictures are
    // decoded on other threads while the curtain is up (after the purge); with
    // `feetLayouts` given, `layouts` are the hands version's and `feetLayouts` the
    // feet version's, and neither applies before the mode is chosen.
    using ScreenMaker = QuibMakerRegistry<CURRENTSCENE>::Maker;
    static void registerScreen(CURRENTSCENE scene, ScreenMaker maker, std::vector<std::string> layouts = {},
                               std::vector<std::string> feetLayouts = {});
    // The layouts registered for a scene in the current mode.
    static std::vector<std::string> screenLayouts(CURRENTSCENE scene);

    // The curtain the switch puts up; a maker that answers null shows the fallback.
    using CurtainMaker = std::function<engine::Node*()>;
    void setCurtainMaker(CurtainMaker maker);
    // Back to a fresh run: scene 0 and the usual curtain.
    void resetToDefaults();

    // The curtain's steps and its place on the effect layer.
    static constexpr float kCurtainClearSeconds = 0.3f;
    static constexpr float kCurtainPurgeSeconds = 1.2f;
    static constexpr float kCurtainBuildSeconds = 0.5f;
    static constexpr float kCurtainLeaveSeconds = 0.1f;
    static constexpr int kCurtainZOrder = 200;
    // Tag of the curtain's step sequence, so the next switch can stop it.
    static constexpr int kCurtainActionTag = 0x51c7;

private:
    QuibScreenManager() = default;
    void runCurtain();
    // Asks the cache to decode the current scene's layout pictures ahead.
    void prefetchScreen();
    void clearLayersBehindCurtain();
    // The layers of the screen being left take no touch from the start of a switch
    // until they have been emptied; then the next screen's can.
    void pauseLeavingLayers(bool withPopups);
    void resumeLayers();
    void applyLanguageChange();
    // The stage being left is snapshotted before it goes.
    void takeLeavingSnapshots();

    // ---- scene switch state ----------------------------------------------------
    CURRENTSCENE currentScene_ = kSceneNone;
    CurtainMaker curtainMaker_;
};
