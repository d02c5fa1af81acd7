#pragma once
// What the two nail-art screens share (the hand's Shou3View and the foot's
// Jiao3View): the homes of the two hands or feet, the icon list, the nine
// preloaded sounds, the resets of the painted layers that the erasers call, and
// the tick that pulses once every step of the panel is done.
//
// Both screens never claim a touch (onTouchBegan answers false after doing its
// work), so their panel, list and decoration frame take their own touches first.

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "framework/SaveFaceView.h"

class NailArtListView;
class NailArtToolView;

class NailArtStageView : public SaveFaceView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

    // Read and written only here; kept for the screens' shape.
    virtual int getCurrentList() const { return currentList; }
    virtual void setCurrentList(int list) { currentList = list; }

    // Preloads the nine effects of every stage (kStageSounds).
    void onInitSound();
    // A painted layer (colour, glitter, pattern) starts again from blank.
    virtual void onYanSe() = 0;
    virtual void onLiangFen() = 0;
    virtual void onHuaWen() = 0;
    // The tick that pulses once the panel's steps are all done, or null.
    virtual engine::Node* getTick() const = 0;
    // Opens a list of the stage (1 shape .. 5 decoration); nothing without the list.
    void onAddList(int kind);

    // The stage's icon list and tool panel (children of the screen), or null.
    NailArtListView* getArtList() const { return artList.get(); }
    NailArtToolView* getPanel() const { return panel.get(); }
    // Shows or hides the panel's shelf; nothing without the panel.
    void setPanelVisible(bool visible);
    const engine::Vec2& getLeftHome() const { return leftHome; }
    const engine::Vec2& getRightHome() const { return rightHome; }
    // The node at an "a/b" path of child names under the layout root, or null.
    engine::Node* getStageNode(const std::string& path) const { return findLayoutNode(path); }
    // Whether the button layer's Next shows now.
    static bool isNextShown();

protected:
    NailArtStageView() = default;
    ~NailArtStageView() override = default;

    // The background and the stage layout (both 768 x 1024: the background
    // centred and covering the window, the stage at the bottom centre, fitted).
    void addLayouts(const std::string& background, const std::string& layout);
    // The panel, added above the layout (its touches come first), hidden.
    void addPanel(NailArtToolView* tools);
    // The list, added hidden.
    void addList(NailArtListView* list);
    // Hides the list (sliding out); nothing without it.
    void hideList();

    engine::Vec2 leftHome;
    engine::Vec2 rightHome;
    engine::WeakPtr<NailArtListView> artList;
    engine::WeakPtr<NailArtToolView> panel;
    int currentList = -1;
};
