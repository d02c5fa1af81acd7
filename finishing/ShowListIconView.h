#pragma once
// One icon of the hand showcase's lists: a tap stores the choice and puts it on
// the showcase (ShowcaseLists::choose). The icon reaches its screen through its
// list's parent; anything but a ShowView there does nothing.

#include "framework/QuibListIconView.h"

class ShowView;

class ShowListIconView : public QuibListIconView {
public:
    QUIB_CREATE_FUNC(ShowListIconView)
    ShowListIconView() = default;

    void onClick() override;
    // The showcase the icon's list stands on, or null.
    ShowView* getScreen() const;

protected:
    ~ShowListIconView() override = default;
};
