#pragma once
// The collection popup of the button layer's collect button (added to the UI
// layer): twelve cards "card" (tags 1 to 12) of "collect/collection.csb" over a
// grey backdrop. A card collected shows its face "collect/card_<tag>.png", the
// others the common back "collect/card_0.png"; one or two collected cards
// sparkle. A tap on a collected card enlarges it over a grey layer; the next tap
// anywhere sends it back (taps during that 0.5 s do nothing); "close" closes.
// Every touch is claimed.

#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class CollectionView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(CollectionView)
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kCardBack = "collect/card_0.png";
    static constexpr const char* kSparkle = "collect/kapian.plist";
    static constexpr float kZoomSeconds = 0.5f;
    static constexpr float kZoomScale = 0.6f;
    // While the enlarged card goes back it carries this opacity (and takes no tap).
    static constexpr int kShrinkingOpacity = 254;

    CollectionView() { setName("CollectionView"); }

private:
    void onEnlarge(engine::Node* card);
    void onShrink(engine::Node* card, engine::Node* enlarged);
};
