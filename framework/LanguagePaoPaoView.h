#pragma once
// The home screen's language bubble, at the window's right-bottom corner, built
// from "language/language_paopao.csb": a node "paopao" holding one picture per
// language, tagged with its LANGUAGE_TYPE. Only the current language's picture
// shows (none when the layout has no picture for it, and then the bubble cannot
// be tapped); tapping it opens the chooser on the UI layer.

#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class LanguagePaoPaoView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(LanguagePaoPaoView)
    void onRun() override;
    // Shows the picture of the current language and hides the others.
    void addAction();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    LanguagePaoPaoView() { setName("LanguagePaoPaoView"); }

private:
    engine::Node* getPaoPao() const;
};
