/*
 * Writes each queued pixel's four source bytes over the working picture's bytes at the same
 * offset, with no blending or conversion.
 */
#include "framework/QuibDrawCopyManager.h"

#include <cstring>

void QuibDrawCopyManager::drawCopyData() {
    changed_ = false;
    forEachQueuedPixel([this](const DrawRect&, int x, int y) {
        drawCopyImage(x, y);
        changed_ = true;
    });
}

void QuibDrawCopyManager::drawCopyImage(int x, int y) {
    const size_t o = workingOffset(x, y);
    std::memcpy(initImage_->getData() + o, drawImage_->getData() + o, 4);
}
