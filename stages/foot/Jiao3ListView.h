#pragma once
// The icon list of the toenail-art stage: the shared nail-art list
// (NailArtListView) with the foot's pictures and fields. Its decorations can also
// be dragged out of their list onto a toe.

#include "stages/nailart/NailArtListView.h"

class Jiao3ListView : public NailArtListView {
public:
    QUIB_CREATE_FUNC(Jiao3ListView)
    Jiao3ListView() : NailArtListView(NailArtMode::foot()) {}

protected:
    ~Jiao3ListView() override = default;
    NailArtListIconView* createIcon() const override;
};
