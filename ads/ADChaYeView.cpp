#include "ads/ADChaYeView.h"

#include <new>

#include "ads/ADChaYeManager.h"

ADChaYeView* ADChaYeView::create(int page, int pageCount) {
    auto* view = new (std::nothrow) ADChaYeView();
    if (!view) return nullptr;
    view->page = page;
    view->pageCount = pageCount;
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

void ADChaYeView::refreshFeed() { ADChaYeManager::getInstance()->onLoadADHttp(); }
