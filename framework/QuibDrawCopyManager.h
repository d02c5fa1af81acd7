#pragma once
// Copy mode of the painter, the one every screen uses: a queued pixel takes the
// source pixel as it is stored.

#include "framework/QuibDrawCoverManager.h"

class QuibDrawCopyManager : public QuibDrawCoverManager {
protected:
    QuibDrawCopyManager() = default;
    ~QuibDrawCopyManager() = default;

    // The copy pass over the queue; sets changed when a pixel was written.
    void drawCopyData();
    void drawCopyImage(int x, int y);
};
