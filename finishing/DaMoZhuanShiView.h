#pragma once
// The gem workshop (scene 8), the same for hands and feet. Two gems are made one
// after the other, each in the same steps: a raw stone is dragged from the shelf
// onto the anvil and cracked with three hammer taps; the rough gem is clamped in
// the vise machine, a cut shape is chosen, the gem is polished, washed, polished
// and washed again until it glows; a setting base is chosen and the glowing gem is
// dragged into its slot. After the first gem a done tick rebuilds the screen for
// the second; after the second the Next button shows.
//
// What the child made lives in QuibData's gem fields (YuanShiType, BaoShiXingZhuang,
// XuanZe for the gem being made, the "2" fields for the other one, DaMoBaoShi for
// which gem is under way); the ring and anklet stages draw their gems from them.
//
// Node opacity is step state (StepOpacity): pending, shown, gone, and the water
// spots claimed while they fade in or leave.
// Every lookup is checked: a layout that lacks a piece only loses that piece of work.
//
// Touches: onTouchBegan tries its rows in a fixed order (stone, hammer tool, hammer
// tap, vise, rough gem, shape, shape tick, polisher, water gun, base, base tick,
// glowing gem, done tick); a row that claims ends the search, while the taps on a
// shape, a base or their ticks act and let the touch go on. Moves and releases act only on a drag
// still under the finger, never on a sprite flying back from an earlier one.

#include <string>

#include "engine/Math.h"
#include "framework/SaveFaceView.h"

class DaMoZhuanShiListView;

// The nail-art list the hidden list would show: 1 shape, 2 colour, 3 pattern,
// 4 glitter, 5 decoration.
using SHOU4_LIST = int;

class DaMoZhuanShiView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(DaMoZhuanShiView)
    DaMoZhuanShiView() { setName("DaMoZhuanShiView"); }

    void onRun() override;
    // Shows the first hint once the screen is in the scene.
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Kept for the list; the workshop itself never reads it.
    virtual int getCurrentList() const { return currentList; }
    virtual void setCurrentList(int list) { currentList = list; }

    // --- start -------------------------------------------------------------------
    void onInitSound();
    // Every node to its start state, and the first hint (fourth stone to the anvil).
    void onInitRoom();
    void onInitYuanShi();
    void onInitLaoHuQian();
    void onInitXuanZe();
    void onInitWanCheng();
    // Slides "tool"/name to the middle (x 384) in 0.5 s, then wobbles it for ever.
    void onAddTool(const std::string& name);
    // Fills the hidden list (nothing calls it).
    void onAddList(SHOU4_LIST kind);

    // --- steps -------------------------------------------------------------------
    // The anvil's stone, cracks, debris and rough gem for the stone type, then the chips.
    void onAddQiaoDaYuanShi();
    void onAddQiaoDaLiZhi();
    // Opens the shape panel.
    void onAddYangShi();
    // The machine's polished and glowing gem for stone type and shape, then the dust.
    void onAddLaoHuQianBaoShi();
    void onAddDaMoLiZhi();
    // Opens the base panel for the chosen shape.
    void onAddXuanZe();
    // Fills the slot of the gem being made (and, for the second, the first gem's).
    void onAddWanCheng();

    // --- for tests -----------------------------------------------------------------
    bool getHammerReady() const { return hammerReady; }
    int getHammerHits() const { return hammerHits; }
    bool getWashed() const { return washed; }
    bool getSecondPolish() const { return secondPolish; }
    bool getStonesPickable() const { return stonesPickable; }
    DaMoZhuanShiListView* getListView() const;
    // A node of the play layout: a child of the UI node, or that child's child; null
    // when either is missing.
    engine::Node* getPart(const std::string& name, const std::string& child = "") const;
    // Where the polisher and the water gun work, for a finger at `touch`: a fixed
    // point of the dragged picture (the touch itself while nothing is dragged).
    engine::Vec2 getPolisherTip(const engine::Vec2& touch) const;
    engine::Vec2 getNozzleTip(const engine::Vec2& touch) const;

    // Set by onRun; nothing reads it.
    static DaMoZhuanShiView* DaMoZhuanShiViewInstance;

    static constexpr float kToolInX = 384;
    static constexpr float kPolisherOutX = 1500;
    static constexpr float kGunOutX = 1200;
    static constexpr int kOpacityStep = 5;
    // Side of the square around the tool tip that wets or dries a water spot.
    static constexpr float kSpotReach = 100;
    // The scheduled rebuild for the second gem, on the main layer.
    static constexpr const char* kSecondGemKey = "damo_second_gem";

protected:
    ~DaMoZhuanShiView() override;

private:
    // The hand moving from the fourth stone to the anvil.
    void addFirstHint();

    // --- touch rows ----------------------------------------------------------------
    // Makes `node` the drop node and starts its drag; a drag that could not start
    // leaves no drop node behind.
    void beginDrag(engine::Touch* touch, engine::Node* node, const std::string& picture);
    bool isDraggedSpriteShown() const;
    // Ends an accepted drop: the sprite goes, the node stays hidden.
    void onDropAccepted();
    void onHammerSwing(engine::Node* hammer);
    void onHammerImpact();
    void onHammerSwingEnd();
    void onChooseShape(engine::Node* shape);
    void onConfirmShape(engine::Node* tick);
    void onPolisherPick(engine::Touch* touch, engine::Node* polisher);
    void onGunPick(engine::Touch* touch, engine::Node* gun);
    void onChooseBase(engine::Node* base);
    void onConfirmBase(engine::Node* tick);
    void onGlowingGemPick(engine::Touch* touch, engine::Node* gem);
    void onSecondGem();

    // --- drag moves and releases ---------------------------------------------------
    void onStoneMoved(const engine::Vec2& point);
    void onHammerMoved(const engine::Vec2& point);
    void onViseMoved(const engine::Vec2& point);
    void onRoughGemMoved(const engine::Vec2& point);
    void onPolisherMoved(const engine::Vec2& tip);
    void onGunMoved(const engine::Vec2& nozzle);
    void onGlowingGemMoved(const engine::Vec2& point);
    void onStoneReleased();
    void onPolisherReleased();
    void onGunReleased();
    void onGlowingGemReleased();
    void onMachineGone();

    // The polish or wash pass from `from` to `to`: 5 more of `to`, 5 less of `from`,
    // until `to` is full; then `from` is gone and `to` sparkles.
    static void onCrossFade(engine::Node* from, engine::Node* to, bool finished);
    // Every water spot within reach of `point` at opacity `at` (null: none).
    void forSpotsNear(const engine::Vec2& point, uint8_t at, void (DaMoZhuanShiView::*act)(engine::Node*));
    void onWetSpot(engine::Node* spot);
    void onDrySpot(engine::Node* spot);
    // The sparkle that runs round a panel until its choice is confirmed.
    void addBorderRunner(engine::Node* panel);
    void removeBorderRunner();
    // Pulses a tick (or any node) for ever between two scales.
    static void addPulse(engine::Node* node, float first, float second);
    // The slot of `gem` (1 or 2) in "wancheng", or null.
    engine::Node* getSlot(int gem) const;
    // Shows a slot with the base of shape `s` and base `b` and, on it, the gem of
    // shape `s` and stone type `t`.
    void fillSlot(engine::Node* slot, int t, int s, int b);
    // Where `node` stands, as a point of `space`.
    static engine::Vec2 placeIn(engine::Node* node, engine::Node* space);

    bool hammerReady = true;
    int hammerHits = 0;
    bool washed = false;
    bool secondPolish = false;
    bool stonesPickable = true;
    engine::WeakPtr<DaMoZhuanShiListView> listView;
    int currentList = -1;
    bool firstHintPending = false;
};
