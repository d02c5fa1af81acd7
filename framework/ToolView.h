#pragma once
// The base of the tool shelves: a layout group "tool" (under the UI node) whose
// children are groups of tool nodes. A touch picks the top-most tool under the
// finger; lifting the finger within 50 pixels is a tap, moving it far enough off
// the shelf starts a drag that the stage takes over (onToolDropBegan); a dropped
// tool goes back to where it stood when the shelf entered the scene.
//
//   "tool"   groups of tools (the pages "tool1", "tool2" ... of a paged shelf)
//   "up"     optional: a shelf area that takes the touches that hit no tool
//   "bg"     the paging area of a paged shelf (MoveToolView)
//
// Inside the groups, "noclick", "yingzi" (shadows, carrying their tool's tag),
// "ps_shui" and "beizi_" are never picked. A box is a pair of tools named
// base + one character + "kai" (open) and base + one character + "guan" (closed).
//
// Locked tools (QuibLockManager) can be tapped, which starts the lock flow, but
// never dragged.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/QuibDropView.h"

// One tool as it stood when the shelf entered the scene.
struct TOOLPOSITION {
    std::string name;  // group name followed by the tool's name ("tool1" + "pen")
    int tag = 0;
    engine::Vec2 position;
    float rotation = 0;  // degrees
};

// 1: a drag starts on the first move; 2: after 60 design pixels (scaled to the
// window) off the shelf, leftwards on a vertical shelf and upwards otherwise; any
// other value: never.
using TOOL_DROP_TYPE = int;
inline constexpr TOOL_DROP_TYPE TOOL_DROP_FIRST_MOVE = 1;
inline constexpr TOOL_DROP_TYPE TOOL_DROP_OFF_SHELF = 2;

class ToolView : public QuibDropView {
public:
    // The base view's enter, then one record per tool (appended on every enter).
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // --- virtual operations, in slot order (after QuibDropView's) --------------
    // A drag may start: the stage sets the drop node, calls onDropBegin and answers
    // whether it took the tool. By default it takes nothing.
    virtual bool onToolDropBegan(engine::Touch* touch);
    virtual void onToolDropMoved(engine::Touch* touch);
    virtual void onToolDropEnded(engine::Touch* touch);
    virtual void onToolClick(engine::Touch* touch);
    virtual void onCloseHeZi(std::string name);
    virtual bool getIsVertical() const { return isVertical; }
    virtual void setIsVertical(bool vertical) { isVertical = vertical; }
    virtual TOOL_DROP_TYPE getDropType() const { return dropType; }
    virtual void setDropType(TOOL_DROP_TYPE type) { dropType = type; }

    // The drop node, when a drag starts: wiggles for ever (-20 and +20 degrees,
    // 0.5 s each), rises by 30 in 0.2 s and its shadows hide.
    void onToolDropMove();
    // The drop node stops and goes back to its record, its shadows showing again if
    // it is visible; with no drop node every tool goes back (onInitTool).
    void onToolDropMoveEnd();
    // Every tool stops, shows and goes back to its records; every box shows closed.
    void onInitTool();
    // Shows the tapped box open and every other closed, or closes the tapped box
    // if it was open; with no box (or one not named as a box) every box is closed.
    void onDecodeHeZiState(engine::Node* box);
    // The tapped tool jumps once (0.5 s, 50 high) with its shadows hidden meanwhile.
    void onToolClickJump();
    // The first tool of that name jumps for ever, its shadows hidden.
    void onForeverJumpTool(const std::string& name);
    void onToolClickMove();

    const std::vector<TOOLPOSITION>& getToolPositions() const { return toolPositions; }
    const std::string& getOpenHeZi() const { return openHeZi; }
    const engine::Vec2& getTouchStart() const { return touchStart; }
    // The "tool" group under the UI node, or null.
    engine::Node* getToolNode() const;
    // Whether a tapped tool is there and free to act: a tap on a locked one starts
    // its unlock and is used up by that.
    static bool isFreeTool(engine::Node* tool);

    // Design pixels off the shelf before a drag starts (times the small scale).
    static constexpr float kDragOffShelf = 60.0f;
    // Window pixels a finger may travel and still tap.
    static constexpr int kTapSlop = 50;
    static constexpr float kWiggleDegrees = 20.0f;
    static constexpr float kWiggleSeconds = 0.5f;
    static constexpr float kLift = 30.0f;
    static constexpr float kLiftSeconds = 0.2f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kJumpHeight = 50.0f;
    static constexpr const char* kClickSound = "click_btn.mp3";

protected:
    ToolView() = default;
    ~ToolView() override = default;

    // Names that are never picked as tools.
    static bool isSkippedName(const std::string& name);
    // Every shadow of the node's tag among its siblings shown or hidden.
    static void showShadows(engine::Node* node, bool visible);
    // Puts the node back as the first record of its name and tag has it.
    bool restoreFromFirstRecord(engine::Node* node) const;

    engine::Vec2 touchStart;
    std::vector<TOOLPOSITION> toolPositions;
    std::string openHeZi;
    bool isVertical = false;
    TOOL_DROP_TYPE dropType = TOOL_DROP_OFF_SHELF;
};
