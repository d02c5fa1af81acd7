#pragma once
// The video popup of the own house ad (nothing in the game creates it): the ad's
// video plays over the window (the engine's player never fetches it); when it
// ends it slides out to the right and a card with a play button and a close
// button slides in from the left. A tap on the card opens the advertised app;
// close slides the card out and loads the next ad. Taps count only while the card
// stands in place. The banner is hidden while the popup is up.

#include "ads/KVPromoPopupView.h"

namespace engine {
class Ref;
}  // namespace engine

class KVADVideoView : public KVADPopupView {
public:
    QUIB_CREATE_FUNC(KVADVideoView)

    // Builds the popup; false (create gives null) without the card's close button.
    bool init() override { return KVADPopupView::init() && getCloseButton(); }
    // Grey backdrop, the hidden card "ad" with "close" and "play", and the player
    // "video" of the ad's video, started.
    void onRun() override;

    // The player's events: only the end of the video (code 3) counts.
    void addVideoCallback(engine::Ref* sender, int event);
    // The card from half a window to the left to the window's centre in 0.3 s.
    void addComeAction();
    // The card to the right in 0.3 s, then the popup leaves its parent.
    void addExitAction() override;

    static constexpr int kVideoCompleted = 3;

    KVADVideoView() { setName("KVADVideoView"); }

protected:
    engine::Node* getCloseButton() const override {
        engine::Node* card = getCard();
        return card ? card->getChildByName("close") : nullptr;
    }
    engine::Node* getAdNode() const override { return getCard(); }

private:
    engine::Node* getCard() const { return getChildByName("ad"); }
};
