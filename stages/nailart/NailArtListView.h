#pragma once
// The icon list of the nail-art stages (hands: Shou3ListView, feet: Jiao3ListView):
// one vertical list along the right edge, rebuilt for each kind the panel opens
// (1 shapes, 2 colours, 3 patterns, 4 glitters, 5 decorations; icon 0 of each is
// its eraser). A tap chooses (the icon's onClick). On the foot the decorations
// can also be dragged out sideways onto a toe: the first decoration slot of the
// current foot that the finger meets takes it, once per drag.
//
// The list is a child of its stage screen; the icons reach the stage through it.

#include "framework/QuibListView.h"
#include "stages/nailart/NailArtMode.h"

class NailArtListIconView;
class NailArtStageView;

class NailArtListView : public QuibListView {
public:
    // Loads "frame_list.csb" at the right edge, fitted to the window's height.
    void onRun() override;
    // Rebuilds the list for a kind and slides it in; a kind outside 1 to 5 builds
    // an empty list.
    void onAddList(NAILART_LIST kind);

    // The decoration drag (foot only).
    void onDropListBegan(engine::Touch* touch) override;
    void onDropListMoved(engine::Touch* touch) override;
    void onDropListEnded(engine::Touch* touch) override;

    const NailArtMode& getMode() const { return *mode_; }
    // The stage screen the list belongs to, or null.
    NailArtStageView* getStage() const;
    NAILART_LIST getListKind() const { return kind_; }

    // The dragged decoration's picture on a toe.
    static std::string toeDecorationFile(int number);

protected:
    explicit NailArtListView(const NailArtMode& mode) : mode_(&mode) {}
    ~NailArtListView() override = default;

    // A new icon of the list's own class.
    virtual NailArtListIconView* createIcon() const = 0;

private:
    const NailArtMode* mode_;
    NAILART_LIST kind_ = 0;
};
