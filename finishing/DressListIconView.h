#pragma once
// One icon of the dress-up lists: stores the item in its QuibData field and puts
// it on the girl with its applier (item n > 0 flies there first; icon 0 stores the
// kind's default, 1 for hair, dress, shoes, top and bottom and 0 (none) for the
// others, and shows it at once). The flight starts where an icon dragged out of
// the list was let go of, else at the icon. Anything but a DressView behind the
// list does nothing.

#include "engine/Math.h"
#include "framework/QuibListIconView.h"

class DressView;

class DressListIconView : public QuibListIconView {
public:
    QUIB_CREATE_FUNC(DressListIconView)
    DressListIconView() = default;

    void onClick() override;
    DressView* getScreen() const;

protected:
    ~DressListIconView() override = default;
};
