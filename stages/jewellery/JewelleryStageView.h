#pragma once
// What the two jewellery screens share (the hands' ShouLianView and the feet's
// JiaoLianView): the background and the stage layout, the tool panel and the
// icon list as children, the nine preloaded sounds, the two gems of the workshop
// set into a slot, the "white" test of a tool, the buttons' pulse and the
// arrows' hop.
//
// Both screens never claim a touch (onTouchBegan answers false after doing its
// work), so their panel and list take their own touches first.

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "framework/QuibReaderManager.h"
#include "framework/SaveFaceView.h"

class JewelleryListView;
class JewelleryToolView;

// One gem of the workshop: its cut shape, setting base and stone type, drawn as a
// base picture with the gem on it (a holder node and its child "flag").
struct JewelleryGem {
    int shape = 1;
    int base = 1;
    int stone = 1;

    // The gem of the panel's tool "baoshi1" (the plain gem fields: the second gem
    // made) or "baoshi2" (the fields ending in 2: the first); any other number
    // reads as the first tool's.
    static JewelleryGem ofTool(int tool);
    std::string baseFile() const;
    std::string gemFile() const;
    // The base onto `holder` and the gem onto its child "flag". False, with
    // nothing changed, when the holder, its flag or either picture is missing.
    bool putOn(engine::Node* holder) const;
};

class JewelleryStageView : public SaveFaceView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // Never delivered (touches are never claimed).
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Read and written only here.
    virtual int getCurrentList() const { return currentList; }
    virtual void setCurrentList(int list) { currentList = list; }

    // Preloads the nine effects of every stage (kStageSounds).
    void onInitSound();
    // Sets the gem of the panel's tool "baoshi1" or "baoshi2" on the stage.
    virtual void onAddBaoShi1() = 0;
    virtual void onAddBaoShi2() = 0;
    // Opens a list of the stage; nothing without the list.
    void onAddList(int kind);

    JewelleryListView* getJewelList() const { return jewelList.get(); }
    JewelleryToolView* getPanel() const { return panel.get(); }
    // The node at an "a/b" path of child names under the layout root, or null.
    engine::Node* getStageNode(const std::string& path) const { return findLayoutNode(path); }
    // The layout root's child tagged `tag` (the active hand or foot), or null.
    engine::Node* getSide(int tag) const { return childTagged(getUINode(), tag); }

    // Whether the button layer's Next shows now.
    static bool isNextShown();
    // A tool acts only while its colour is exactly white (grey: not open yet).
    static bool isWhite(const engine::Node* node);
    // An offered button pulses for ever: to 1.1 in 0.5 s, back to 1 in 0.5 s. A
    // button already pulsing keeps its one pulse. Answers whether it started.
    static bool startPulse(engine::Node* node);
    static bool isPulsing(const engine::Node* node);
    // An arrow hops over its finger for ever, from its home (jumps of 20, 0.5 s each).
    static void hop(engine::Node* arrow, const engine::Vec2& home);
    // Stops what the node runs and makes it invisible but hit-testable (opacity 1).
    static void still(engine::Node* node);

    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr int kPulseTag = 0x5e1;
    static constexpr float kHopHeight = 20.0f;
    static constexpr float kHopSeconds = 0.5f;

protected:
    JewelleryStageView() = default;
    ~JewelleryStageView() override = default;

    // The background (centred, covering the window) and the stage layout (fitted),
    // both of the design size 768 x 1024.
    void addLayouts(const std::string& background, const std::string& layout, ALIGNTYPE layoutAlign);
    // The panel above the layout (its touches come first); the list, hidden.
    void addPanel(JewelleryToolView* tools);
    void addList(JewelleryListView* list);
    // Slides the list out; nothing without it.
    void hideList();
    // Shows or hides the panel's shelf; nothing without the panel.
    void setPanelVisible(bool visible);
    // Sets the gem of tool 1 or 2 into `slot`; false when a piece is missing.
    static bool setGem(engine::Node* slot, int tool);

    engine::WeakPtr<JewelleryToolView> panel;
    engine::WeakPtr<JewelleryListView> jewelList;
    int currentList = -1;
};
