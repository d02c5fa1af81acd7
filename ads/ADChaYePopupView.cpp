#include "ads/ADChaYePopupView.h"

#include "ads/ADChaYeManager.h"

void ADChaYePopupView::refreshFeed() { ADChaYeManager::getInstance()->onLoadADHttp(); }
