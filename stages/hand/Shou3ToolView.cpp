#include "stages/hand/Shou3ToolView.h"

Shou3ToolView* Shou3ToolView::Shou3ToolViewInstance = nullptr;

void Shou3ToolView::onRun() {
    progressFlags.assign(kProgressFlagCount, false);
    Shou3ToolViewInstance = this;
}

Shou3ToolView::~Shou3ToolView() {
    // A newer panel may already have taken the pointer.
    if (Shou3ToolViewInstance == this) Shou3ToolViewInstance = nullptr;
}
