#pragma once
// Builds a skeletal animation view and fits it to the window the way layouts are
// fitted, for screens that show an animation made in a skeleton tool.

#include <string>

#include "framework/QuibReaderManager.h"

namespace engine {
class Node;
}

class QuibDragonBonesManager {
public:
    // A DragonBonesView playing the data's first animation `times` times, scaled
    // by `scale` against 768 x 1024 as layouts are (SCALETYPE), then placed by
    // `align` with the window W x H and the view's y scale sy:
    //   ALIGN_CENTER (W / 2, H / 2), ALIGN_TOP_CENTER (W / 2, H - sy * 512),
    //   ALIGN_BOTTOM_CENTER (W / 2, sy * 512), anything else (0, 0).
    // The anchor is left alone. Unparented; empty (never null) when the data
    // shows nothing, unless the view itself cannot be made.
    static engine::Node* getActionNodeFromDragonBones(const std::string& dataFile, const std::string& atlasFile,
                                                      int align, int scale, int times);

    QuibDragonBonesManager() = delete;
};
