#pragma once
// The dress-up stage: a girl dressed from eight item lists. No scene of the game
// opens it; it is built and played on its own.
//
//   "jiao2_bj.csb"  background
//   "jiao2.csb"     "girl", whose children the appliers dress: "toufa" and
//                   "toufa_hou" (hair, front and back), "toushi", "lianyi" (dress),
//                   "shangyi" (top), "xiayi" (bottom), "xiezi", "xianglian",
//                   "shouchi" and "face"
//   DressToolView   the paged tool panel ("2_ui.csb") whose tools open the lists
//   DressListView   the list, hidden until a tool opens it
//
// On opening it pastes the face snapshot (none is ever taken) and puts on the
// outfit QuibData holds, quietly. The screen itself takes no touch.

#include "engine/Ref.h"
#include "finishing/DressListView.h"
#include "framework/SaveFaceView.h"

class DressToolView;

class DressView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(DressView)
    DressView() { setName("DressView"); }

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Forwards to the list (nothing calls it).
    void onAddList(DRESS_LIST kind);

    DressListView* getListView() const { return listView.get(); }
    DressToolView* getPanel() const { return panel.get(); }
    engine::Node* getStageNode(const std::string& path) const { return findLayoutNode(path); }

    static DressView* DressViewInstance;

protected:
    ~DressView() override;

private:
    engine::WeakPtr<DressListView> listView;
    engine::WeakPtr<DressToolView> panel;
};
