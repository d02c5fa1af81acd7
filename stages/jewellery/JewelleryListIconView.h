#pragma once
// One icon of a jewellery list (hands: ShouLianListIconView, feet:
// JiaoLianListIconView). A tap stores the choice in QuibData and puts the piece
// on: a real item flies from the icon to its place; icon 0 puts its piece on at
// once, without the flight, the sparkle or the opening of the next tool.

#include "engine/Math.h"
#include "framework/QuibListIconView.h"

class JewelleryListView;
class JewelleryStageView;

class JewelleryListIconView : public QuibListIconView {
public:
    JewelleryListView* getJewelList() const;
    JewelleryStageView* getStage() const;

protected:
    JewelleryListIconView() = default;
    ~JewelleryListIconView() override = default;
};
