#include "stages/foot/Jiao3ToolView.h"

Jiao3ToolView* Jiao3ToolView::Jiao3ToolViewInstance = nullptr;

void Jiao3ToolView::onRun() {
    progressFlags.assign(kProgressFlagCount, false);
    Jiao3ToolViewInstance = this;
}

Jiao3ToolView::~Jiao3ToolView() {
    // A newer panel may already have taken the pointer.
    if (Jiao3ToolViewInstance == this) Jiao3ToolViewInstance = nullptr;
}
