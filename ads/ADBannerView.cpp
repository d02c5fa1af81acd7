#include "ads/ADBannerView.h"

void ADBannerView::onRun() { setName(kName); }
