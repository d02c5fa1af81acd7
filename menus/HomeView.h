#pragma once
// The home screen (scene 2), the title screen. The title drops in, the start button
// grows out of nothing after 1 s and pulses, and a press on it opens the
// hand-or-foot choice; the button works once per visit. Around the title stand the
// more-apps button, the rate-us button, the privacy link and the language bubble,
// each a view of its own added in that order.
//
// Layouts: "kaichang_bj.csb" (background) and "kaichang.csb" with "title",
// "start" and "common" (hidden here).

#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class HomeView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(HomeView)
    void onRun() override;
    // The entrance: the title drops 300 back into place and squashes; the start
    // button is set to scale 0 and begins its pulse 1 s later.
    void onTitleStart();
    // The start button's endless pulse between 1.1 and 1 times its layout scale.
    void Action();
    // The press: sound, sparkle, a short pop, then the switch to the choice.
    void onStart();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Kept for the girl's idle, which this screen does not have.
    void onRoleStart() {}
    // An endless blink of "girl"/"biyan" and "girl"/"yanjing1" (nothing starts it).
    void onEye();

    engine::Node* getStart() const;
    float getStartScale() const { return startScale; }

    static constexpr float kStartDelaySeconds = 1.0f;
    static constexpr float kTitleDrop = 300.0f;

    HomeView() { setName("HomeView"); }

private:
    engine::Node* getLayoutChild(const char* name) const;

    bool stopBlink = false;
    float startScale = 0;
};
