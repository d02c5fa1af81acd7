#pragma once
// One icon of a nail-art list (hands: Shou3ListIconView, feet: Jiao3ListIconView).
// Its style is the kind of its list; a tap stores the choice in QuibData and
//   shape, decoration:       flies the icon to the nail, which the applier dresses;
//   colour, pattern, glitter: arms the brush, which jumps until it is dragged;
//   icon 0 (the eraser):     stores the kind's default and clears at once
//                            (a quiet shape or decoration rebuild, or the
//                            stage's reset of the painted layer).

#include "framework/QuibListIconView.h"

class NailArtListView;

class NailArtListIconView : public QuibListIconView {
public:
    void onClick() override;

    NailArtListView* getNailArtList() const;

protected:
    NailArtListIconView() = default;
    ~NailArtListIconView() override = default;
};
