#pragma once
// What a scroll view tells its owner. Both hooks are optional.

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset (drag, animation, set at once).
    virtual void scrollViewDidScroll(ScrollView* view) {}
    // Kept for owners that implement it; the view never zooms by itself.
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

}  // namespace engine
