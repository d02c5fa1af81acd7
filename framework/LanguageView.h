#pragma once
// The language chooser: a modal popup on the UI layer over a grey backdrop, built
// from "language/language.csb" (a button "close" and one node "language" per
// offered language, tagged with its LANGUAGE_TYPE).
//
// While it is open the effect layer (hint heads, stars) is hidden. Tapping
// "close" closes it, wherever the finger is lifted. Tapping a language sets it,
// reloads the home screen behind the loading curtain and marks the language as
// changed for the switch; the chooser stays (modal, deaf to further taps) until
// the switch clears the popups.

#include "framework/SUIView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class LanguageView : public SUIView {
public:
    QUIB_CREATE_FUNC(LanguageView)
    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    LanguageView() { setName("LanguageView"); }
};
