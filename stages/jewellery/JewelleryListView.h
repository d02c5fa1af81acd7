#pragma once
// The icon list of the jewellery stages (hands: ShouLianListView, feet:
// JiaoLianListView): one vertical list along the right edge, rebuilt for each
// kind a panel tool opens. Icons are only tapped: nothing is dragged out.
//
// The list is a child of its stage screen; the icons reach the stage through it.

#include <string>

#include "framework/QuibListView.h"

class JewelleryListIconView;
class JewelleryStageView;

class JewelleryListView : public QuibListView {
public:
    // Loads "frame_list.csb" at the right edge, fitted to the window's height.
    void onRun() override;
    // Rebuilds the list for a kind and slides it in; a kind the stage does not
    // know builds an empty list.
    virtual void onAddList(int kind) = 0;

    // The stage screen the list belongs to, or null.
    JewelleryStageView* getStage() const;

protected:
    JewelleryListView() = default;
    ~JewelleryListView() override = default;

    // A new icon of the list's own class.
    virtual JewelleryListIconView* createIcon() const = 0;
    // `count` icons numbered from 0, of style `kind`, named `iconName` for the
    // locks, with the pictures `stem` + number + ".png" (none when count is 0);
    // then the table, no drag-out, the slide in and the roll back to the start.
    void fillList(int kind, int count, const char* iconName, const std::string& stem);
};
