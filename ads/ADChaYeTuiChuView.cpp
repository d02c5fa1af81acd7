#include "ads/ADChaYeTuiChuView.h"

#include <new>

#include "ads/ADChaYeManager.h"

ADChaYeTuiChuView* ADChaYeTuiChuView::create(int page, int pageCount) {
    auto* view = new (std::nothrow) ADChaYeTuiChuView();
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

void ADChaYeTuiChuView::refreshFeed() { ADChaYeManager::getInstance()->onLoadADHttp(); }
