#pragma once
// The full more-apps list (opened only from the app exit dialog): a scrolling
// screen of rows of four of the maker's apps below a title, with a back button
// under the top inset. Every opening sends the more-apps report. A tap (a release
// within 20 units of where the touch began) on an app opens its store link; a
// longer move scrolls. It slides in from the left and out again; it takes every
// touch, but taps count only while it stands in place.

#include "ads/KVAppBaseView.h"
#include "engine/Math.h"

namespace engine {
class Event;
class ScrollView;
class Touch;
}  // namespace engine

class KVAppView : public KVAppBaseView {
public:
    QUIB_CREATE_FUNC(KVAppView)

    // Builds the list; false (create gives null) without its back button.
    bool init() override { return KVAppBaseView::init() && getBackButton(); }
    void onEnter() override;
    void onExit() override;
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void addComeAction();
    void addExitAction();
    // The scroll area below the top inset, holding the list.
    void addScroll();
    // The rows once the list is usable and not empty, else another look 1 s later.
    void decodeApp();
    // One row of four slots per four apps, and the scroll content to the last row.
    void addIcon();

    engine::ScrollView* getScrollView() const;
    // The rows' parent, "app" of the list layout.
    engine::Node* getRows() const;

    static constexpr const char* kRowLayout = "kvad/kvad_shuping/kvad_app_icon.csb";
    static constexpr float kTapSlop = 20.0f;
    static constexpr float kRetrySeconds = 1.0f;
    static constexpr int kRetryActionTag = 0x4b564135;

    KVAppView() { setName("KVAppView"); }

private:
    engine::Node* getBackButton() const;

    bool bannerWasVisible = false;
    engine::Vec2 touchStart;
};
