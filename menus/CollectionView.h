#pragma once
// The collection popup of the button layer. For now it shows its layout; the cards
// come with the menus' work.

#include "framework/QuibBaseView.h"

class CollectionView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(CollectionView)
    void onRun() override;
    CollectionView() { setName("CollectionView"); }
};
