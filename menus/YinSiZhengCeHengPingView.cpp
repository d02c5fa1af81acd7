/*
 * Reuses the inherited link with another layout and corner.
 */
#include "menus/YinSiZhengCeHengPingView.h"

#include "framework/QuibReaderManager.h"

void YinSiZhengCeHengPingView::onRun() { buildLink(kLayout, ALIGN_RIGHT_BOTTOM); }
