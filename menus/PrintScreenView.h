#pragma once
// The photo popup of the button layer's save button, which adds it through
// QuibUiLayer::addHideBannerUI (no banner while it is open). It shows a picture of
// the screen as it was, the background, main and UI layers drawn in that order
// into one window-sized render texture (neither the menu nor the effect layer is
// in it), framed in "printscreen/printscreen.csb".
//
// Modal: while open it claims every touch at the fixed priority -1001, ahead of
// the drag guard and every ordinary popup (ad popups still come first), and hides
// the effect layer. "photo" and "email" hand the picture to the platform to save
// or to send (QuibPrintScreenManager); "close" removes the popup through
// QuibUiLayer::removeHideBannerUI, which brings the banner back if one was showing.
// A layout without "close" closes on any other tap, so the popup can never hold
// the game. A button acts when the touch that began on it ends, wherever it ends.

#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "framework/QuibBaseView.h"

class PrintScreenView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(PrintScreenView)
    void onRun() override;
    void onEnter() override;
    void onExit() override;
    // Claims every touch; the button under the finger becomes the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The picture taken when the popup was built (the manager's, shared by every
    // photo screen of the run); null without a window.
    engine::RenderTexture* getPicture() const { return picture_.get(); }
    int getTouchPriority() const;

    static constexpr int kTouchPriority = -1001;
    static constexpr const char* kLayout = "printscreen/printscreen.csb";

    PrintScreenView() { setName("PrintScreenView"); }

protected:
    ~PrintScreenView() override;

private:
    void removeListener();

    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    engine::WeakPtr<engine::RenderTexture> picture_;  // a child of the layout's "png" while shown
};
