#include "ads/ADChaYeTuiChuView.h"

ADChaYeTuiChuView* ADChaYeTuiChuView::create(int page, int pageCount) {
    return createWithPages<ADChaYeTuiChuView>(page, pageCount);
}
