#pragma once
// The icon list of the hand nail-art stage: the shared nail-art list
// (NailArtListView) with the hand's pictures and fields. Nothing is dragged out of
// it: a choice is always a tap.

#include "stages/nailart/NailArtListView.h"

class Shou3ListView : public NailArtListView {
public:
    QUIB_CREATE_FUNC(Shou3ListView)
    Shou3ListView() : NailArtListView(NailArtMode::hand()) {}

protected:
    ~Shou3ListView() override = default;
    NailArtListIconView* createIcon() const override;
};
