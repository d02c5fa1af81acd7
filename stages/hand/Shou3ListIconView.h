#pragma once
// One icon of the hand nail-art list; its tap is the shared nail-art choice
// (NailArtListIconView) with the hand's fields, appliers and brushes.

#include "stages/nailart/NailArtListIconView.h"

class Shou3ListIconView : public NailArtListIconView {
public:
    QUIB_CREATE_FUNC(Shou3ListIconView)
    Shou3ListIconView() = default;

protected:
    ~Shou3ListIconView() override = default;
};
