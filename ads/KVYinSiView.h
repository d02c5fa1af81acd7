#pragma once
// The privacy popup (no screen opens it): the privacy text of the promotion server
// in a scrolling area below a strip with a back button, over its own background.
// Until the text is there a spinner turns and the text is asked for once a
// second. It slides in from the left and out again; it takes every touch, but
// taps count only while it stands in place. The banner is hidden while it is up
// and asked back when it goes.

#include <string>
#include <vector>

#include "ads/KVPromoPopupView.h"

namespace engine {
class Event;
class Label;
class ScrollView;
class Touch;
}  // namespace engine

class KVYinSiView : public KVPromoPopupView {
public:
    QUIB_CREATE_FUNC(KVYinSiView)

    // Builds the popup; false (create gives null) when its layout has no back
    // button, so that nothing that cannot be closed takes the screen.
    bool init() override { return KVPromoPopupView::init() && getBackButton(); }
    // Grey backdrop, background, the back strip below the top inset, the text or
    // the spinner, then the slide in.
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The text in its scroll area, or the spinner and another try 1 s later.
    void addYinSi();
    void addComeAction();
    void addExitAction();

    engine::ScrollView* getScrollView() const;
    // The labels that show the text, "info" first (a long text takes several).
    std::vector<engine::Label*> getTextLabels() const;

    // A text cut into label-sized pieces at line ends (a longer line at a space
    // or a character's end); no piece is empty and they join to the text again
    // with one line feed between them.
    static std::vector<std::string> splitForLabels(const std::string& text, size_t maxBytes, size_t maxLines);

    static constexpr float kRetrySeconds = 1.0f;
    static constexpr float kChineseFontSize = 18.0f;
    static constexpr float kFontSize = 12.0f;
    static constexpr size_t kPieceBytes = 4000;
    static constexpr size_t kPieceLines = 150;
    static constexpr int kRetryActionTag = 0x4b564134;

    KVYinSiView() { setName("KVYinSiView"); }

private:
    engine::Node* getBackButton() const;
};
