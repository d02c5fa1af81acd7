#pragma once
// The showcase of the feet (scene 16, foot mode): the hand showcase's background
// and lists, without figurines or blinking figure.
//
//   "shou6_bj.csb"  background layout ("bg"), shared with the hand showcase
//   "jiao6.csb"     "zhuozi", "dianzi", the feet "jiao_left"/"jiao_right" (each with
//                   a child "jiao"), and "shou", back to the choice
//   ShowJiaoToolView the category buttons ("jiao6_ui.csb")
//
// On opening it pastes the feet: with the anklet opened since the last choice
// (isLevel5) the anklet's left foot into "jiao_left" itself and, when the right
// foot was worked on there, the anklet's right foot into "jiao_right", else the
// toenail right foot into "jiao_right"/"jiao"; otherwise both toenail feet into
// their "jiao". It leaves isLevel6 alone. A tap on "shou" goes back to the choice;
// the showcase takes no touch.

#include "engine/Ref.h"
#include "finishing/ShowJiaoListView.h"
#include "framework/SaveFaceView.h"

class ShowJiaoView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(ShowJiaoView)
    ShowJiaoView() { setName("ShowJiaoView"); }

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}

    void onAddList(SHOWJIAO_LIST kind);

    ShowJiaoListView* getListView() const { return listView.get(); }
    engine::Node* getStageNode(const std::string& path) const { return findLayoutNode(path); }

    static ShowJiaoView* ShowJiaoViewInstance;

protected:
    ~ShowJiaoView() override;

private:
    engine::WeakPtr<ShowJiaoListView> listView;
};
