#pragma once
// The category buttons of the foot showcase ("jiao6_ui.csb"), as the hand
// showcase's, opening the list of the parent ShowJiaoView.

#include "framework/QuibBaseView.h"

class ShowJiaoToolView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(ShowJiaoToolView)
    ShowJiaoToolView() { setName("ShowJiaoToolView"); }

    void onRun() override;
    // Makes room for the menu's column while it is folded out.
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}

    void moveShowTool(float scale);

    static ShowJiaoToolView* ShowJiaoToolViewInstance;

protected:
    ~ShowJiaoToolView() override;
};
