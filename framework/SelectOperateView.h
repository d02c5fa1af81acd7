#pragma once
// The frame around a placed decoration ("selectflag.png"), added as a child of the
// decoration by SelectOperateManager, so it moves, scales and turns with it and
// goes with it.
//
// It claims every touch that reaches it (in scene-graph order). A touch that starts
// on the decoration moves it; one that starts elsewhere scales it (0.5 to 2.0 times,
// from its scale when the touch began) and turns it about its position. A
// decoration moved to or past the bounds is hidden and removed when the finger
// lifts; a touch that ends within 30 px of its start on both axes closes the frame.
//
// Each turning gesture sets the rotation to the turn made since its own start: the
// rotation the decoration had before is not added to it.

#include "framework/QuibBaseView.h"

class SelectOperateView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(SelectOperateView)

    // --- virtual operations, in slot order (after QuibBaseView's) --------------
    // Bounds of the decoration's position, in the decoration's parent's space.
    virtual engine::Vec2 getLeftBottom() const { return LeftBottom; }
    virtual void setLeftBottom(const engine::Vec2& point) { LeftBottom = point; }
    virtual engine::Vec2 getRightTop() const { return RightTop; }
    virtual void setRightTop(const engine::Vec2& point) { RightTop = point; }

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Tells the manager the frame has gone.
    void onExit() override;

    // The clockwise angle of `point` about the decoration's position, in degrees
    // from 0 up to 360; both in the decoration's parent's space.
    static float angleAbout(const engine::Vec2& centre, const engine::Vec2& point);

    // Largest and smallest scale a pull or a push reaches.
    static constexpr float kMaxScale = 2.0f;
    static constexpr float kMinScale = 0.5f;
    // A touch that ends this close to its start (world pixels, each axis) is a tap.
    static constexpr float kTapSlop = 30;

    SelectOperateView() = default;

protected:
    ~SelectOperateView() override = default;

private:
    // The frame's parent; null when the frame hangs on nothing.
    engine::Node* decoration() const { return getParent(); }
    engine::Vec2 toDecorationParent(const engine::Vec2& world) const;

    float startScale = 0;
    engine::Vec2 startTouch;
    float startAngle = 0;
    engine::Vec2 LeftBottom;
    engine::Vec2 RightTop;
};
