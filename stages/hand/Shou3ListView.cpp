/*
 * Makes every entry of the hand's nail-art list a Shou3ListIconView.
 */
#include "stages/hand/Shou3ListView.h"

#include "stages/hand/Shou3ListIconView.h"

NailArtListIconView* Shou3ListView::createIcon() const { return Shou3ListIconView::create(); }
