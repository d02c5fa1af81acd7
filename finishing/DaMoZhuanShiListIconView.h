#pragma once
// One icon of the workshop's hidden nail-art list: a tap stores the nail shape
// (style 1, put on with the stage's shape applier), colour (2) or pattern (3) in
// QuibData; icon 0 stores the default, 1. Glitter and decoration icons store nothing.

#include "framework/QuibListIconView.h"

class DaMoZhuanShiListIconView : public QuibListIconView {
public:
    QUIB_CREATE_FUNC(DaMoZhuanShiListIconView)
    DaMoZhuanShiListIconView() = default;

    void onClick() override;

protected:
    ~DaMoZhuanShiListIconView() override = default;
};
