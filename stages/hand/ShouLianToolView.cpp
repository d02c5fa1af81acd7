#include "stages/hand/ShouLianToolView.h"

ShouLianToolView* ShouLianToolView::ShouLianToolViewInstance = nullptr;

void ShouLianToolView::onRun() { ShouLianToolViewInstance = this; }

ShouLianToolView::~ShouLianToolView() {
    // A newer panel may already have taken the pointer.
    if (ShouLianToolViewInstance == this) ShouLianToolViewInstance = nullptr;
}
