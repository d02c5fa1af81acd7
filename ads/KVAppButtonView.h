#pragma once
// What the two more-apps buttons (home screen, button layer) share: a touch that
// starts on their "app_btn" is taken, and lifting it (anywhere) plays the click
// sound and opens the house more-apps panel; any other touch goes on below.

#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class KVAppButtonView : public QuibBaseView {
public:
    // Takes a touch that starts on "app_btn"; any other goes on below.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Click sound, then the more-apps panel, wherever the finger is lifted.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kButton = "app_btn";

protected:
    KVAppButtonView() = default;
    // "app_btn" in the UI node, null before the layout is built.
    engine::Node* getButton() const;
};
