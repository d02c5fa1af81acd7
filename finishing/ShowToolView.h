#pragma once
// The category buttons of the hand showcase ("shou6_ui.csb": "ui" with "bg",
// "zhuozi" and "baozhen"). Added after the showcase's layouts, it is asked before
// the showcase for every touch the list does not take: a touch that starts on a
// button opens that list on the parent ShowView and is claimed; any other touch
// goes on to the showcase.

#include "framework/QuibBaseView.h"

class ShowToolView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(ShowToolView)
    ShowToolView() { setName("ShowToolView"); }

    // Loads the buttons; from here until the view is gone, ShowToolViewInstance names it.
    void onRun() override;
    // Makes room for the menu's column while it is folded out.
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}

    // Scales the buttons' panel to `scale` in 0.3 s (nothing calls it).
    void moveShowTool(float scale);

    // Nothing reads it; cleared when the view leaves or goes.
    static ShowToolView* ShowToolViewInstance;

protected:
    ~ShowToolView() override;
};
