#pragma once
// The showcase of the hands (scene 16, hand mode): the finished hands on a chosen
// background, table and cushion.
//
//   "shou6_bj.csb"  background layout: "bg" shows the chosen background
//   "shou6.csb"     "zhuozi" table, "dianzi" cushion, "shou_left"/"shou_right" the
//                   hands, "ren" the figure (with its closed eyes "biyan"), the
//                   figurines "girl" and "man", and "jiao", back to the choice
//   ShowToolView    the category buttons that open the list (ShowListView)
//
// On opening it pastes the hands the later stages left: with the rings opened
// since the last choice (isLevel5) the ring hands, the right one only when it was
// worked on there (else the nail-art right hand); otherwise the nail-art hands. It
// sets isLevel6 before pasting, since that changes where the right hand goes. A
// missing snapshot, or a hand node the layout lacks, leaves that hand as drawn.
// The choices are not put on again when the showcase opens a second time.
//
// Figurines: a touch on "girl" or "man" takes it; the figurine follows the finger
// (no bounds), and a release within 10 points (each axis cut towards zero) of
// where the touch began turns it to face the other way. A touch on "jiao" goes
// back to the hand-or-foot choice behind the curtain and is not taken.

#include "engine/Math.h"
#include "engine/Ref.h"
#include "finishing/ShowListView.h"
#include "framework/SaveFaceView.h"

class ShowView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(ShowView)
    ShowView() { setName("ShowView"); }

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The figure's eyes: open 2 s, closed 0.1 s, for ever (from onRun).
    void onEye();
    // Forwards to the list (nothing calls it).
    void onAddList(SHOW_LIST kind);

    ShowListView* getListView() const { return listView.get(); }
    // The node at a "a/b" path under the layout root, or null.
    engine::Node* getStageNode(const std::string& path) const { return findLayoutNode(path); }

    // The largest offset of a release from the touch's start, in whole points on
    // each axis, that still turns a figurine round.
    static constexpr int kMirrorSlop = 10;
    static constexpr float kEyesOpenSeconds = 2.0f;
    static constexpr float kEyesClosedSeconds = 0.1f;
    static constexpr int kBlinkTag = 0x5e7e;

    // Nothing reads it; cleared when the showcase goes.
    static ShowView* ShowViewInstance;

protected:
    ~ShowView() override;

private:
    bool isFigurine(const engine::Node* node) const;

    engine::Vec2 touchStart;
    engine::Vec2 lastTouch;
    // A child of this view.
    engine::WeakPtr<ShowListView> listView;
};
