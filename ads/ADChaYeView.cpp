#include "ads/ADChaYeView.h"

ADChaYeView* ADChaYeView::create(int page, int pageCount) { return createWithPages<ADChaYeView>(page, pageCount); }
