/*
 * Blends queued pixels of the working picture towards the source picture, and records in changed_
 * whether the queue held any.
 */
#include "framework/QuibDrawClearManager.h"

void QuibDrawClearManager::drawClearData() {
    changed_ = false;
    forEachQueuedPixel([this](const DrawRect&, int x, int y) {
        drawClearImage(x, y);
        changed_ = true;
    });
}

void QuibDrawClearManager::drawClearImage(int x, int y) {
    const size_t o = workingOffset(x, y);
    unsigned char* w = initImage_->getData() + o;
    const unsigned char* s = drawImage_->getData() + o;
    // Each pass moves a channel 40% of the way, alpha included: 200 over a source of 100 gives
    // 160, then 136.
    for (int i = 0; i < 4; ++i) w[i] = (unsigned char)(0.6f * float(w[i]) + 0.4f * float(s[i]));
}
