#pragma once
// The photo popup of the button layer's save button, which adds it through
// QuibUiLayer::addHideBannerUI (no banner while it is open). It shows a picture of
// the screen as it was, the background, main and UI layers drawn in that order
// into one window-sized render texture (neither the menu nor the effect layer is
// in it), framed in "printscreen/printscreen.csb".
//
// Modal: while open it claims every touch at the fixed priority -1001, ahead of
// the drag guard and every ordinary popup (ad popups still come first), and hides
// the effect layer. "close" removes it through QuibUiLayer::removeHideBannerUI,
// which brings the banner back if one was showing; a layout without "close" closes
// on any tap, so the popup can never hold the game. Storing and sharing the
// picture ("photo", "email") come with the photo screen's own work.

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

    // The picture taken when the popup was built; null without a renderer.
    engine::RenderTexture* getPicture() const { return picture_.get(); }
    int getTouchPriority() const;

    static constexpr int kTouchPriority = -1001;
    static constexpr const char* kLayout = "printscreen/printscreen.csb";

    PrintScreenView() { setName("PrintScreenView"); }

protected:
    ~PrintScreenView() override;

private:
    // The three layers drawn into a new window-sized render texture (autoreleased).
    engine::RenderTexture* takePicture();
    void removeListener();

    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    engine::WeakPtr<engine::RenderTexture> picture_;  // a child of the layout's "png"
};
