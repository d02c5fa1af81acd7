#pragma once
// What every house-ad popup is built from (the banner, the interstitial and its
// more-apps panel, the rewarded ad, the exit dialog and the side panel):
//
//   layout load    one layout under "adnew/" in the 900 x 1400 popup space, fitted
//                  by the popup's own alignment and scale rules;
//   language art   a control's "cn" child shows in Chinese, its "en" child otherwise;
//   picture mask   the ad's pictures are seen through a stencil picture: a clipping
//                  node "icon" (z -1, behind the frame) holding a content layout "ad"
//                  whose child "ad" is the picture row;
//   slot spinners  each slot of the row (picture sprite first, a holder of the
//                  spinner second) turns its spinner until its picture is there;
//   fill poll      the feed is asked every 0.5 s until it has an ad, then fills the
//                  row (and sends the impression report);
//   squash         the press squash of a control, ending at its resting scale;
//   feed refresh   leaving the scene asks the feed for its next ad.
//
// Without a promotion server no ad can ever come. The popups that still open then
// (the exit dialog and the rewarded ad) show a picture of the game's own in the
// frame, behind its outline, in place of the picture row and its spinners: the
// controls that act on the ad (play, arrows, dots) go, the frame takes no tap and
// no feed is asked.
//
// A control is armed when a touch begins on it (the click node) and acts when that
// touch ends, wherever the finger is then, with "doudou.mp3".
//
// A popup whose layout lacks its close button is not built at all (create gives
// null), so nothing that cannot be closed ever takes the screen. And a popup that
// an open modal popup covers takes no touch: the popups are asked in the order they
// were opened, which is not always the order they are drawn in (the exit dialog
// lies above every other popup), and a touch belongs to the one the player sees.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "framework/SUIADView.h"

class ADFeedManager;

namespace engine {
class Node;
class Touch;
}  // namespace engine

class ADAdvertView : public SUIADView {
public:
    static constexpr const char* kFrame = "zhuti/chatu";
    static constexpr const char* kOwnName = "own";

    // Runs onRun(); false when the layout did not bring what the popup needs.
    bool init() override;
    // Feed refresh, then the base's exit.
    void onExit() override;
    // Sound, then onTap() with the armed control; nothing without one.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // A node of the layout by the names of its ancestors below the UI node, joined
    // by slashes ("zhuti/chatu/kuang"); null when a step is missing.
    engine::Node* getLayoutNode(const std::string& path) const;
    // The row of picture slots inside the picture mask; null before the mask is there.
    engine::Node* getPictureRow() const { return pictureRow.get(); }
    // Whether the popup shows the game's own picture (no server was set when it was built).
    bool getIsOwnPicture() const { return ownPicture; }

    static constexpr float kDesignWidth = 900;
    static constexpr float kDesignHeight = 1400;
    static constexpr float kPollSeconds = 0.5f;

protected:
    ADAdvertView() = default;

    // The feed whose ad the popup shows.
    virtual ADFeedManager* getFeed() const = 0;
    // Fills the row from the feed (the portrait row, unless a popup shows another).
    virtual void fillPictures(engine::Node* row);
    // After the row was filled (the page count of the paged popups).
    virtual void onPicturesFilled() {}
    // A tap on the armed control, found by its name.
    virtual void onTap(const std::string& name, engine::Node* control) = 0;

    // layout load: the layout becomes the UI node; false when it has no "zhuti"
    // with a close button.
    bool addLayout(const char* file, int align, int scale);
    // language art for the controls at these paths.
    void addLanguageArt(std::initializer_list<const char*> paths);
    // picture mask: a clipping node of the stencil in `parent` at `position`, with
    // the content layout inside. Returns the content's child "ad" (the row).
    engine::Node* addMaskTo(const char* parent, const char* stencil, engine::Vec2 position, const char* content);
    // Decided once, at the start of the build.
    void decideOwnPicture();
    // The controls that act on the ad: with a server they show from the start (a
    // tap before the ad is there does nothing); with the own picture they go.
    void setAdControls(std::initializer_list<const char*> paths);
    // The own picture: a sprite named "own" in the frame "zhuti/chatu", at z -1
    // and `position` (where the mask would be). Null when it cannot be drawn.
    engine::Node* addOwnPicture(const char* picture, engine::Vec2 position);
    // slot spinners
    void addPngLoading();
    // fill poll
    void addPng();
    // squash
    static void squash(engine::Node* control, float sx, float sy);

    // One test of the hit rules: the node at `test` is hit (with a square of side
    // `square` around the finger when it is above 0) and arms the node at `click`.
    struct Hit {
        const char* test;
        const char* click;
        float square = 0;
    };
    // Whether an open modal house-ad popup is drawn above this one.
    bool isUnderAnOpenPopup() const;
    // The click node of the first rule that hits, or null.
    engine::Node* firstHit(std::initializer_list<Hit> rules, const engine::Vec2& point);
    // Clears the click node, then arms the first rule that hits; answers whether one did.
    bool armFirstHit(engine::Touch* touch, std::initializer_list<Hit> rules);

    engine::WeakPtr<engine::Node> pictureRow;
    bool built = false;
    bool ownPicture = false;
};
