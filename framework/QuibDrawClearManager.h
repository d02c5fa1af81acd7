#pragma once
// Clear mode of the painter: every queued pixel becomes 0.6 of itself plus 0.4 of
// the source, so repeated passes fade the working picture toward the source.

#include "framework/QuibDrawImageManager.h"

class QuibDrawClearManager : public QuibDrawImageManager {
protected:
    QuibDrawClearManager() = default;
    ~QuibDrawClearManager() = default;

    // The clear pass over the queue; sets changed when a pixel was written.
    void drawClearData();
    void drawClearImage(int x, int y);
};
