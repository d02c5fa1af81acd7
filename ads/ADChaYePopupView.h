#pragma once
// What the popups of the interstitial feed (the house interstitial and the exit
// dialog) share: the page of the picture row shown first and the number of
// pages, set before the layout is built, and leaving refreshes that feed.

#include <new>

#include "ads/ADPopupView.h"

class ADChaYePopupView : public ADPopupView {
public:
    int getPage() const { return page; }
    int getPageCount() const { return pageCount; }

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

    void refreshFeed() override;

    int page = 1;
    int pageCount = 3;
};
