#pragma once
// One icon of the toenail-art list; its tap is the shared nail-art choice
// (NailArtListIconView) with the foot's fields, appliers and brushes.

#include "stages/nailart/NailArtListIconView.h"

class Jiao3ListIconView : public NailArtListIconView {
public:
    QUIB_CREATE_FUNC(Jiao3ListIconView)
    Jiao3ListIconView() = default;

protected:
    ~Jiao3ListIconView() override = default;
};
