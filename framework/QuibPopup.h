#pragma once
// The popups the framework opens but the floors above it draw: the stage-end
// celebration, the collection cards, the photo screen and the trophy-won popup.
// A popup without a maker is simply not opened.

#include "framework/QuibMakerRegistry.h"

enum class QuibPopup { StepEnd, Collection, PrintScreen, TrophyOpen };

using QuibPopupMakers = QuibMakerRegistry<QuibPopup>;
