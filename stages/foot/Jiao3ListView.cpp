/*
 * Makes the toenail-art list build its icons from the foot's own class.
 */
#include "stages/foot/Jiao3ListView.h"

#include "stages/foot/Jiao3ListIconView.h"

NailArtListIconView* Jiao3ListView::createIcon() const { return Jiao3ListIconView::create(); }
