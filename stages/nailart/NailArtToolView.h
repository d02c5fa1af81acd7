#pragma once
// The tool shelf of the nail-art stages (hands: Shou3ToolView, feet:
// Jiao3ToolView), one page of "jiao3_ui.csb" shown while a nail is being done:
//
//   "zhijiadao"        nail file      opens the shapes
//   "zhijiayou"        polish bottle  opens the colours
//   "zhijiayou_shua"   polish brush   opens the colours; dragged, it paints
//   "huabi"            pen holder     opens the patterns
//   "huabi_shua"       pen            opens the patterns; dragged, it paints
//   "liangfenhe"       glitter box    opens the glitters
//   "pn_liangfenshua"  glitter brushes (tag = glitter); the chosen one paints
//   "zhuangshi"        decoration box opens the decorations
//
// A tap opens a list; a list choice arms a brush (it jumps); a drag upwards picks
// a brush up and each move paints its layer with the painter, at the brush's tip.
// Five progress flags (shape, colour, glitter, pattern, decoration, in an order
// of each mode's own) are set by the strokes and the appliers; when all are set,
// the stage's tick pulses.
//
// Each mode gives the layers a stroke paints (paintAt) and what a stroke's end
// captures (onStrokeCaptured); the rest of the differences are data (NailArtMode).

#include <string>
#include <vector>

#include "framework/MoveToolView.h"
#include "framework/StepFlags.h"
#include "stages/nailart/NailArtMode.h"

class NailArtStageView;

class NailArtToolView : public MoveToolView {
public:
    // The shelf, hidden (the stage shows it), one page, no page dots; every flag clear.
    void onRun() override;
    bool onToolDropBegan(engine::Touch* touch) override;
    void onToolDropMoved(engine::Touch* touch) override;
    void onToolDropEnded(engine::Touch* touch) override;
    void onToolClick(engine::Touch* touch) override;
    void onDecodePage() override {}

    // Arms the brush of a tool after a list choice: every tool goes back, then it
    // jumps for ever ("huabi" arms the pen, "pn_liangfenshua" the chosen glitter's).
    void onForeverJumpTool(const std::string& name);

    // One flag per step, in the stage's order.
    std::vector<bool>& getProgressFlags() { return progressFlags.bits(); }
    const std::vector<bool>& getProgressFlags() const { return progressFlags.bits(); }
    StepFlags& getSteps() { return progressFlags; }
    bool allStepsDone() const { return progressFlags.allSet(); }
    void setProgressFlag(size_t index) { progressFlags.set(index); }
    void clearProgressFlags() { progressFlags.clearAll(); }
    static constexpr size_t kProgressFlagCount = 5;

    // A decoration went on by hand (dragged out of its list): its flag, the
    // capture a stroke takes, the completion check.
    void onDecorationPlaced();
    static constexpr size_t kDecorationFlag = 4;

    // Once every flag is set the tick pulses; the hand's tick shows itself too.
    // A tick already pulsing is left as it is.
    virtual void onCompletionCheck() = 0;

    const NailArtMode& getMode() const { return *mode_; }
    NailArtStageView* getStage() const;
    // A tool on the page by name, or (with a tag) the one with that tag; null if none.
    engine::Node* getTool(const std::string& name, int tag = -1) const;
    // The brush being dragged, or null.
    const char* getActiveBrush() const;
    // Where a finger at `finger` paints with the dragged brush (the finger itself
    // when nothing is dragged).
    engine::Vec2 getTip(const engine::Vec2& finger) const;

    // The brushes: the layer they paint and their tips in dragged-picture sizes.
    static constexpr const char* kPolishBrush = "zhijiayou_shua";
    static constexpr const char* kPen = "huabi_shua";
    static constexpr const char* kGlitterBrush = "pn_liangfenshua";
    static constexpr float kPolishTip = 0.55f;
    static constexpr float kPenTip = 0.5f;
    static constexpr const char* kPenPicture = "pn_jiao3/pn_shiyong/pn_huabi.png";
    // The colour on the dragged polish brush's tip, in the picture's own units.
    static constexpr float kColourTipX = -0.05f;
    static constexpr float kColourTipY = 81.38f;
    static constexpr int kBrushRadius = 10;
    static constexpr const char* kStrokeSound = "tumo.mp3";
    // Tag of an armed brush's jump.
    static constexpr int kArmedJumpTag = 0xa2b;

protected:
    explicit NailArtToolView(const NailArtMode& mode) : mode_(&mode) {}
    ~NailArtToolView() override = default;

    // One brush step at `tip`; answers whether the step counts for the brush's flag.
    virtual bool paintAt(const char* brush, const engine::Vec2& tip) = 0;
    // After a stroke: the look is captured for the later stages.
    virtual void onStrokeCaptured() = 0;

    // The layer a brush paints ("yanse", "liangfen", "huawen") and its flag.
    static const char* layerOf(const char* brush);
    size_t flagOf(const char* brush) const;
    // The source picture of a brush for one nail folder, or "" when a stored
    // number is out of range (nothing is painted then).
    std::string brushPicture(const char* brush, const std::string& folder) const;
    // The chosen glitter's brush on the page, or null (none for glitter 0).
    engine::Node* chosenGlitterBrush() const;
    // Opens a list of the stage.
    void openList(NAILART_LIST kind);
    // Starts a drag of `brush` as the drop node: the dragged picture (the brush's
    // own texture for ""), the painter's stroke at the tip.
    bool pickUp(engine::Node* brush, engine::Touch* touch, const std::string& picture);
    StepFlags progressFlags;

private:
    const NailArtMode* mode_;
};
