#pragma once
// The dress-up stage's tool panel ("2_ui.csb", at the bottom, as wide as the
// window): two pages of tools under "tool" ("tool1", "tool2") over "bg", and the
// handle "up". A tap on a tool opens its list on the stage:
//
//   "toufa" 1  "yifu" 2  "xiezi" 3  "toushi" 4  "xianglian" 6  "shouchi" 8
//   "shangyi" 9  "xiayi" 10
//
// The shoes need the girl's feet in sight: opening them lowers the panel (its
// background and the second page slide down, the page dots go) and the handle
// "up" pulses; a tap on "up" raises it again. The handle is at scale 0, so not
// touchable, while the panel is up.

#include "framework/MoveToolView.h"

class DressView;

class DressToolView : public MoveToolView {
public:
    QUIB_CREATE_FUNC(DressToolView)
    DressToolView() { setName("DressToolView"); }

    void onRun() override;
    void onToolClick(engine::Touch* touch) override;
    void onDecodePage() override {}

    DressView* getStage() const;
    bool getIsLowered() const { return isLowered; }

    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHandlePulseSeconds = 0.5f;
    static constexpr float kHandlePulseScale = 1.2f;
    static constexpr int kHandlePulseTag = 0x4d9;

    static DressToolView* DressToolViewInstance;

protected:
    ~DressToolView() override;

private:
    void lowerPanel();
    void raisePanel();

    bool isLowered = false;
};
