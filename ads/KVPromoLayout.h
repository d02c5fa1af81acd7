#pragma once
// What the full-screen promotion views (the privacy popup, the more-apps list and
// the app exit dialog) share: the slide in from the left and out again, with the
// view's opacity as its state (254 while it moves, 255 in place: only then do
// taps count), the window's top inset outside the safe area, the turning spinner
// "kvad/loading.png", and a vertical scroll area whose content starts at its top.

class QuibBaseView;

namespace engine {
class Node;
class ScrollView;
class Sprite;
class Touch;
struct Vec2;
}  // namespace engine

namespace KVPromoLayout {

constexpr float kSlideSeconds = 0.3f;
constexpr unsigned char kMoving = 254;
constexpr unsigned char kInPlace = 255;

// From a window width to the left into place in 0.3 s.
void addComeAction(engine::Node* view);
// Out to the left in 0.3 s, then the view leaves its parent.
void addExitAction(engine::Node* view);
// The view is in place and takes taps.
bool isInPlace(const engine::Node* view);

// Window height minus the top of the platform's safe area.
float getTopInset();

// A sprite of "kvad/loading.png" named "loader_view" at `position` in `parent`,
// turning for ever one way, half a turn a second.
engine::Sprite* addSpinner(engine::Node* parent, const engine::Vec2& position, float scale);

// A vertical scroll area "scroll_view" of the window's width and `height`, at the
// view's point for the window's origin, without bounce; `content` moves into it.
engine::ScrollView* addScrollView(engine::Node* view, float height, engine::Node* content);
// Gives the scroll area a content `height` (window wide), raises `content` by
// height minus the window height and scrolls to the top.
void showFromTop(engine::ScrollView* scroll, engine::Node* content, float height);

// The start of a touch on a view with a back button over a scroll area: the click
// node is cleared; while the view moves nothing more happens; else the back
// button is armed when it is hit, or the scroll area gets the touch. Answers
// whether the scroll area got it.
bool beginBackOrScroll(QuibBaseView* view, engine::Node* back, engine::ScrollView* scroll, engine::Touch* touch);
// The release of a touch that armed `button`: the click sound, and for the back
// button "fanhui" its press squash and the slide out of `view`.
void endOnButton(engine::Node* view, engine::Node* button);

}  // namespace KVPromoLayout
