#pragma once
// The shape of the four care stages (hand care, foot care, nail care, toenail
// care): the girl's hand or foot from a layout with a care tool panel on top. The
// panel brings in one tool at a time; the view only answers the final tap on the
// full cream layer and shows the end (Next button, happy face, popup).
//
// Build order (onRun): background layout, stage layout, placement fix, the panel,
// onInitSound, the shared start states, onInitJiao, onEye. Each stage gives its differences through
// getLook() and a few hooks; every node lookup is checked, so a layout that lacks
// a piece only loses that piece of work.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "framework/QuibReaderManager.h"
#include "framework/SaveFaceView.h"

class CareToolView;

class CareStageView : public SaveFaceView {
public:
    // How the eyes behave once the Next button shows.
    enum class Blink {
        Always,          // the girl keeps blinking
        OpenAfterNext,   // she stops shutting them (the blink keeps ticking)
        StopAfterNext,   // the blink ends and the eyes stay open
    };
    // What differs between the four views, as data.
    struct Look {
        const char* background = "";    // "_bj" layout, ALIGNTYPE 2, SCALETYPE 2
        const char* layout = "";        // stage layout
        ALIGNTYPE layoutAlign = ALIGN_CENTER;  // the stage layout's (scaled SCALE_SMALL)
        const char* creamLayer = "";    // path of the cream layer under the UI node
        const char* sadFace = "";
        const char* happyFace = "";
        const char* popup = "";
        const char* eyes = "";
        Blink blink = Blink::Always;
        uint8_t tapFadeTo = 1;          // opacity the cream fades to after the tap
        const char* tapSound = "";      // played when the tap's animation ends ("" none)
        const char* doneSound = "";     // played at completion ("" none)
    };

    void onRun() override;
    // The final tap: only a touch on the full cream layer while tapReady is set.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // Clears the click node.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    virtual int getCurrentList() const { return currentList; }
    virtual void setCurrentList(int list) { currentList = list; }

    // Preloads the nine effects of every stage (kStageSounds).
    virtual void onInitSound();
    // Start states of the targets (stage's own).
    virtual void onInitJiao() {}
    // Starts the blink on the UI node.
    virtual void onEye();
    // All flags set and Next hidden: Next, happy face, popup (and the stage's sound).
    void onCompletionTest();

    bool getTapReady() const { return tapReady; }
    void setTapReady(bool ready) { tapReady = ready; }

    // The node at an "a/b" path of child names under the UI node, or null.
    engine::Node* getStageNode(const std::string& path) const;
    // The panel this view built (through the stage's static pointer), or null.
    virtual CareToolView* getPanel() const = 0;
    virtual const Look& getLook() const = 0;

    // The stage's clock "pn_zhong": it pops in, ticks ("shizhong.mp3") while its
    // hand "biaozhen" turns once in `turnSeconds`, then stops ticking, pops out and
    // runs `done`. `ticking` (may be empty) runs as it starts to tick. Without the
    // clock `done` runs at once.
    void runClock(float turnSeconds, std::function<void()> ticking, std::function<void()> done);

    // Whether the Next button of the button layer shows now.
    static bool isNextShown();

    static constexpr float kTapSeconds = 2.0f;
    static constexpr float kBlinkOpenSeconds = 2.0f;
    static constexpr float kBlinkShutSeconds = 0.2f;
    static constexpr float kPopupSeconds = 0.5f;
    static constexpr int kBlinkActionTag = 0xb11c;

protected:
    CareStageView() = default;
    ~CareStageView() override = default;

    // Moves and placements the layout needs after loading.
    virtual void onPlacementFix() {}
    // Builds the panel (added as a child above the layout); null when it failed.
    virtual CareToolView* createPanel() = 0;
    // The panel when it is this view's child (a stage's static pointer may name the
    // panel of a view that is gone), else null.
    CareToolView* ownPanel(CareToolView* panel) const;

    // Start states for onInitJiao (a missing group is passed over): every child of
    // each group at the opacity, or hidden.
    void setChildrenOpacity(std::initializer_list<const char*> groups, uint8_t opacity) const;
    void hideChildren(std::initializer_list<const char*> groups) const;

    bool tapReady = false;
    int currentList = -1;

private:
    // The start every care stage shares, before its own (onInitJiao): the happy face
    // hidden, the popup and the clock at scale 0 (they pop in), the cream layer
    // pending.
    void onInitLook();
    void onFinalTapDone();
    void onBlink(bool shut);
};
