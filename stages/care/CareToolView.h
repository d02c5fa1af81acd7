#pragma once
// The care tool panel of a care stage, a child of its CareStageView laid over the
// stage layout. It slides one tool in at a time (addTool), lets the player drag
// the current tool over the hand or foot and hands each move to the stage's work
// with the tool's tip; 0.5 s after a release a step check decides whether the
// tool leaves and the next one slides in.
//
// The panel keeps the current step: only the current tool can be picked up, and a
// step check or a timed finish advances only while its tool is still current, so a
// tool that is leaving cannot act again. The step flags are set by the stage's
// work, not by the checks; the view's completion test reads them.
//
// The helpers below are the shared per-move patterns (reveal, rub, wipe, rinse,
// trickle, paint, fill). Targets keep their state in their opacity (StepOpacity).

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/QuibDropView.h"
#include "framework/StepFlags.h"
#include "framework/StepOpacity.h"

class CareStageView;

// One tool of a panel, in pick-up order.
struct CareTool {
    const char* name = "";     // node name in the panel layout
    const char* pickPath = ""; // what the finger picks up ("" = the tool itself)
    const char* picture = "";  // dragged picture ("" = the picked node's own texture)
    float a = 0, b = 0;        // tip = (x - a*w*sx, y + b*h*sy)
    bool touchTip = false;     // the tip is the touch point itself
    bool clipperTip = false;   // 20 units in from the picture's lower-left corner
    bool stroke = false;       // a painter stroke starts at pick-up
};

class CareToolView : public QuibDropView {
public:
    void onRun() override;
    // Resets the stage's painter keys, then the base exit.
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Slides the named tool to x = 384 in 0.5 s and starts its wiggle 0.5 s later;
    // it becomes the current tool.
    void addTool(const std::string& name);
    // The tool-out move: `name` leaves to (1200, 124.07), or further right when the
    // window's right edge lies beyond, and `next` ("" none) slides in at once. Only
    // while `name` is the current tool (so it runs once).
    void onToolOut(const std::string& name, const std::string& next);
    // The panel layout's x just past the window's left and right edges for a tool:
    // no part of it shows there, whichever way it wiggles.
    float getOutOfSightLeft(engine::Node* tool) const;
    float getOutOfSightRight(engine::Node* tool) const;

    const std::string& getCurrentTool() const { return currentTool_; }
    const std::vector<bool>& getStepFlags() const { return stepFlags.bits(); }
    // Out-of-range indices are ignored.
    void setStepFlag(size_t index) { stepFlags.set(index); }
    bool getStepFlag(size_t index) const { return stepFlags.isSet(index); }
    bool allStepsDone() const { return stepFlags.allSet(); }
    size_t getFlagCount() const { return stepFlags.size(); }
    // The first step flags of the stages that open with the hand care's tools (see
    // soapToTowelTools), soap to gauze; the toenail care shares the first three.
    enum SoapToGauzeStep : size_t {
        kStepSoap,
        kStepSpray,
        kStepTowel,
        kStepFile,
        kStepDisinfectant,
        kStepOintment,
        kStepGauze,
        kSoapToGauzeSteps
    };

    // The tool node of the panel layout, or null.
    engine::Node* getToolNode(const std::string& name) const;
    // Where the dragged tool works for a finger at `finger` (the finger itself
    // when nothing is dragged).
    engine::Vec2 getTip(const engine::Vec2& finger) const;
    // The tool being dragged, or null.
    const CareTool* getActiveTool() const;
    // A water trickle on a revealed drop: a child sprite at its centre that runs
    // down 100 and starts again, for ever, after `delay` s.
    static void addTrickle(engine::Node* drop, float delay);

    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kToolInX = 384.0f;
    static constexpr float kToolOutX = 1200.0f;
    static constexpr float kToolOutY = 124.07f;
    static constexpr float kWiggleDegrees = 20.0f;
    static constexpr float kCheckSeconds = 0.5f;

protected:
    CareToolView() = default;
    ~CareToolView() override = default;

    // --- what each stage gives -----------------------------------------------------
    virtual const char* getLayoutFile() const = 0;
    virtual const std::vector<CareTool>& getTools() const = 0;
    virtual size_t getStepCount() const = 0;
    virtual std::vector<std::string> getPainterKeys() const = 0;
    virtual void onPickUp(const CareTool& tool, engine::Touch* touch) = 0;
    virtual void onToolMove(const CareTool& tool, const engine::Vec2& tip) = 0;
    // Release work; answers true when it ended the drag itself (no fly-back and no
    // completion test).
    virtual bool onToolRelease(const CareTool& tool, engine::Touch* touch) = 0;

    // --- helpers for the stages ----------------------------------------------------
    // The hand care stage's first ten tools, soap to the second towel, which the foot
    // care stage drags too (the same pictures, so the same tips), then `more`.
    static std::vector<CareTool> soapToTowelTools(std::initializer_list<CareTool> more);
    static bool isTool(const CareTool& tool, const char* name);
    // The state tests of targets for the group helpers; shown and hidden ask the
    // node's visibility instead.
    static bool notGone(engine::Node* n) { return n->getOpacity() > kOpacityGone; }
    static bool gone(engine::Node* n) { return n->getOpacity() == kOpacityGone; }
    static bool pendingOrGone(engine::Node* n) { return n->getOpacity() < kOpacityFadingIn; }
    static bool fullyShown(engine::Node* n) { return n->getOpacity() == kOpacityShown; }
    static bool notFullyShown(engine::Node* n) { return n->getOpacity() != kOpacityShown; }
    static bool shown(engine::Node* n) { return n->isVisible(); }
    static bool hidden(engine::Node* n) { return !n->isVisible(); }
    static void hideAll(engine::Node* group);
    // The dust of a worked target: only the member with its tag, while the target is left.
    static void showDust(engine::Node* dust, engine::Node* target);
    // A step check: every child of the stage group at `path` passes `test`.
    std::function<bool()> allOf(const std::string& path, bool (*test)(engine::Node*)) const;

    CareStageView* getStageView() const;
    // A node of the stage layout by "a/b" path, or null.
    engine::Node* stage(const std::string& path) const;
    // After 0.5 s: when `tool` is still current and `done` holds, the tool-out move
    // to `next`; otherwise `failed` (when given).
    void scheduleStepCheck(const std::string& tool, std::function<bool()> done, const std::string& next,
                           std::function<void()> failed = nullptr);
    // Every child of the group passes (true for a missing or empty group).
    static bool allChildren(engine::Node* group, const std::function<bool(engine::Node*)>& test);
    static int countChildren(engine::Node* group, const std::function<bool(engine::Node*)>& test);
    // The instruct head on each member passing the test, in child order (the head is
    // one sprite, so it ends on the last); or on the first only.
    static void headOnEach(engine::Node* group, const std::function<bool(engine::Node*)>& test);
    static void headOnFirst(engine::Node* group, const std::function<bool(engine::Node*)>& test);
    static void headOn(engine::Node* node);
    static void removeHead();
    // The partner of `node` in another group: the child with the same tag.
    static engine::Node* partner(engine::Node* group, engine::Node* node);

    // A hit (side 0) or a square of the side centred on the tip.
    bool touches(engine::Node* target, const engine::Vec2& tip, float side);
    // Reveal with a pop on each hit child still pending; answers how many.
    int revealPop(engine::Node* group, const engine::Vec2& tip);
    // Reveal with a fade (and the trickle) on each pending child in the square;
    // with `delayedTrickle` the k-th drop of the move waits k x 0.3 s. Answers how many.
    int revealFade(engine::Node* group, const engine::Vec2& tip, float side, bool delayedTrickle);
    // Wipe each shown child in the square; `faded` runs after each fade. How many.
    int wipe(engine::Node* group, const engine::Vec2& tip, float side, std::function<void()> faded = nullptr);
    // Rinse away each hit shown child; how many.
    int rinse(engine::Node* group, const engine::Vec2& tip);
    // The soap's move: pops the pending bubbles (sound, `flag`) and shows the foam
    // over any bubble.
    void soap(engine::Node* bubbles, const engine::Vec2& tip, size_t flag);
    // The first spray's move: rinses the bubbles (`flag`), reveals the drops in a
    // 100 square and fades the dirt by 15.
    void spray(engine::Node* bubbles, engine::Node* drops, engine::Node* dirt, const engine::Vec2& tip, size_t flag,
               bool delayedTrickle);
    // Where the instruct head goes after a rubbed target is finished.
    enum class Rehead { None, Each, First };
    struct RubPass {
        size_t flag = 0;
        const char* sound = "";
        int amount = 15;
        float side = 0;                               // 0 a hit, else a square on the tip
        engine::Node* gate = nullptr;                 // the partner here must be gone first
        Rehead rehead = Rehead::Each;
        engine::Node* dust = nullptr;                 // showDust after each rub
        bool (*live)(engine::Node*) = &notGone;       // which members can be rubbed
    };
    // One rubbing move over a group: each live member under the tip whose gate
    // partner is gone sets the flag, takes the head off, plays the sound and is
    // rubbed; a finished one puts the head back on the live rest.
    void rubPass(engine::Node* group, const engine::Vec2& tip, const RubPass& pass);
    // The ointment's move: each pending blob hit, whose partner in `gate` is gone,
    // is shown (sound, `flag`) and its mark in `marks` is gone.
    void placeOintment(engine::Node* blobs, engine::Node* gate, engine::Node* marks, const engine::Vec2& tip,
                       size_t flag);
    // Takes `amount` from a node above `amount`, else sets it to 0 and answers true
    // (the finished particles go on it).
    static bool rub(engine::Node* node, int amount);
    // Loses `amount` wherever the tip is; 0 at `amount` or less.
    static void fadeAway(engine::Node* node, int amount);
    // The fill of a cream layer; true when it acted (flag); sets the view's tapReady
    // when full.
    bool fill(engine::Node* layer, const engine::Vec2& tip);
    // One brush step on a painting layer (copy mode, radius 30, automatic stroke).
    void paint(engine::Node* layer, const engine::Vec2& tip, const std::string& key, const std::string& source);
    // Once per visit: the layer fades to pending in 0.5 s, then `finish` (at once without
    // the layer).
    void absorbOnce(engine::Node* layer, std::function<void()> finish);
    // The skin cream's release: once it is full, the circle head goes on it and the
    // tool leaves (once per visit).
    void onCreamRelease(const CareTool& tool, engine::Node* cream);
    // The ointment clock: pops in, ticks round in 2.5 s while the blobs at `blobs`
    // fade to 200, pops out and runs `done` (at once without the clock). Once per visit.
    void runOintmentClock(const std::string& blobs, std::function<void()> done);
    // Sets a layer's picture back to `file` (when it loads), fully shown, and
    // clears the painter's working copy under `key`.
    static void resetLayer(engine::Node* layer, const std::string& file, const std::string& key);
    // Only puts `file` back on the layer, fully shown; the working copy stays.
    static void showBlank(engine::Node* layer, const std::string& file);
    // The clipper: each visible broken tip the tip hits is hidden, its trimmed nail
    // (same tag) shown with a clipping falling off it; the first snip while the
    // dragged clipper is idle sets `flag`, plays its sound and shuts it for 0.2 s.
    void clip(engine::Node* brokenTips, engine::Node* trimmedNails, const engine::Vec2& tip, size_t flag);
    // The spray's extras on the dragged copy: the nozzle particle, the anchor and the loop.
    void onSprayPickUp();
    // The soap's hidden foam particle on the dragged copy.
    void onSoapPickUp();
    // Shows the foam particle of the dragged copy.
    void showFoam();
    // Adds a particle from a plist to the dragged copy; null when there is no copy.
    engine::Node* addParticleToCopy(const std::string& plist, const engine::Vec2& at, int z,
                                    const std::string& name);

    StepFlags stepFlags;

private:
    // The window's left (or right) edge in the panel layout's space; the layout
    // is aligned on a window-sized panel at the origin.
    float windowEdgeX(bool right) const;

    std::string currentTool_;
    int activeTool_ = -1;
    bool absorbing_ = false;
    bool circleShown_ = false;
    bool clockStarted_ = false;
};
