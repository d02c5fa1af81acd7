#pragma once
// What the popups of the interstitial feed with a paged picture row (the house
// interstitial and the exit dialog) share, on top of ADPopupView: the page shown
// and the number of pages, set by the chooser before the layout is built, and
//
//   paging  the dots of "zhuti/ye1" show every page but the current one, those of
//           "zhuti/ye2" only the current one (each dot tagged with its page);
//           "zuo" and "you" step the page, wrapping at the page count, and the row
//           slides to it over 0.2 s.
//
// Once the feed has filled the row the page count is the number of slots still
// shown. Below two there is nothing to page: both dot rows and both arrows go
// (an ad without a picture in this row counts as one page). With two, the third
// dot of each row goes and the two left are centred.

#include <new>

#include "ads/ADPopupView.h"

class ADChaYePopupView : public ADPopupView {
public:
    int getPage() const { return page; }
    int getPageCount() const { return pageCount; }

    static constexpr float kSlideSeconds = 0.2f;
    // The x of the two dot rows when only two dots are left.
    static constexpr float kTwoDotsX = 14.5f;

protected:
    ADChaYePopupView() = default;

    // The create() of these popups: new (without throwing), the pages set, init
    // (which builds the layout), autorelease; null when it cannot be built.
    template <class View>
    static View* createWithPages(int page, int pageCount) {
        auto* view = new (std::nothrow) View();
        if (!view) return nullptr;
        static_cast<ADChaYePopupView*>(view)->page = page;
        static_cast<ADChaYePopupView*>(view)->pageCount = pageCount;
        if (!view->init()) {
            view->release();
            return nullptr;
        }
        view->autorelease();
        return view;
    }

    ADFeedManager* getFeed() const override;
    void onPicturesFilled() override;

    // paging: the dots follow the page; with `slide` the row moves to it.
    void addFanYe(bool slide);
    // The arrows' steps.
    void onPageLeft();
    void onPageRight();
    // The taps on the arrows and on close, alike in both popups; false for any
    // other control.
    bool onPagingTap(const std::string& name, engine::Node* control);

    int page = 1;
    int pageCount = 3;
};
