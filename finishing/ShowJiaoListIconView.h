#pragma once
// One icon of the foot showcase's lists; as the hand showcase's, on a ShowJiaoView.

#include "framework/QuibListIconView.h"

class ShowJiaoView;

class ShowJiaoListIconView : public QuibListIconView {
public:
    QUIB_CREATE_FUNC(ShowJiaoListIconView)
    ShowJiaoListIconView() = default;

    void onClick() override;
    ShowJiaoView* getScreen() const;

protected:
    ~ShowJiaoListIconView() override = default;
};
