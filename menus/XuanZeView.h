#pragma once
// The hand-or-foot choice (scene 3). The hand and the foot fly in after 1 s; the
// picture pressed last pulses and gives QuibData's XuanZeType its tag (1 hand,
// 2 foot) while the other shrinks; the first release shows the ok button. Ok sends
// both pictures away, lays the balloon celebration over the screen and opens the
// stage map 2.5 s later; after it no tap is taken.
//
// Opening the screen clears the look flags isLevel3, isLevel5 and isLevel6 (the
// snapshots themselves stay). Layouts: "xuanze_bj.csb" and "xuanze.csb" with
// "shou" (tag 1), "jiao" (tag 2) and "ok".

#include "engine/Math.h"
#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class XuanZeView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(XuanZeView)
    void onRun() override;
    // Hides ok and starts the fly-in of the two pictures.
    void onAddXuanXiang();
    // Sends the pictures away by XuanZeType: the other one out sideways, the chosen
    // one to the middle height.
    void onAddOK();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    bool getTouchEnabled() const { return touchEnabled; }
    engine::Node* getShou() const;
    engine::Node* getJiao() const;
    engine::Node* getOk() const;

    static constexpr float kFlyInDelaySeconds = 1.0f;
    static constexpr float kMapDelaySeconds = 2.5f;

    XuanZeView() { setName("XuanZeView"); }

private:
    engine::Node* getLayoutChild(const char* name) const;
    // The last step of a picture's fly-in: back home with a bounce, then squashes.
    void onFlyIn(engine::Node* picture, const engine::Vec2& home, bool enablesTouch);
    // `chosen` pulses, `other` stops at 0.6 where it was meant to stand.
    void onChoose(engine::Node* chosen, engine::Node* other);

    bool touchEnabled = false;
    // Where each picture lands: a press during the fly-in stops both pictures, and
    // they are put here rather than left mid-flight.
    engine::Vec2 shouHome;
    engine::Vec2 jiaoHome;
};
