#pragma once
// Cover mode of the painter: a queued pixel blends toward the source by a weight
// that falls from 1 at the area's centre to 0 at the brush radius.

#include "framework/QuibDrawClearManager.h"

class QuibDrawCoverManager : public QuibDrawClearManager {
protected:
    QuibDrawCoverManager() = default;
    ~QuibDrawCoverManager() = default;

    // The cover pass over the queue; sets changed when a pixel was written.
    void drawCoverData();
    void drawCoverImage(const DrawRect& area, int x, int y);
};
