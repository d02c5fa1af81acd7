#include "framework/QuibDrawCoverManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void QuibDrawCoverManager::drawCoverData() {
    changed_ = false;
    forEachQueuedPixel([this](const DrawRect& area, int x, int y) {
        drawCoverImage(area, x, y);
        changed_ = true;
    });
}

void QuibDrawCoverManager::drawCoverImage(const DrawRect& area, int x, int y) {
    const int dx = x - area.centerX, dy = y - area.centerY;
    int d;
    if (dx == 0)
        d = std::abs(dy);
    else if (dy == 0)
        d = std::abs(dx);
    else
        d = int(std::sqrt(double(dx) * dx + double(dy) * dy));
    // Every queued pixel lies within the radius; the clamp only keeps a stray one
    // from blending outside the two pixels.
    const float t = std::clamp(float(radius_ - d) / float(radius_), 0.0f, 1.0f);
    const size_t o = workingOffset(x, y);
    unsigned char* w = initImage_->getData() + o;
    const unsigned char* s = drawImage_->getData() + o;
    for (int i = 0; i < 4; ++i) w[i] = (unsigned char)((1 - t) * float(w[i]) + t * float(s[i]));
}
