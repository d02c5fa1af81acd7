#pragma once
// Loads editor layouts ("xxx/yyy.csb") and fits them to the window.
//
// The root is scaled by a SCALETYPE rule against the design size w x h the caller
// passes (the screens' kDesignSize unless it says otherwise), then placed by an
// ALIGNTYPE rule; the node comes back unparented. A missing or broken layout gives
// an empty node, scaled and placed the same way, so callers never see null.

#include <string>

#include "framework/QuibScreenManager.h"

namespace engine {
class LayoutTimeline;
class Node;
}

// Where the root goes, for a window W x H and a root drawn sw x sh. Values
// outside the list behave as ALIGN_NONE.
enum ALIGNTYPE : int {
    ALIGN_NONE = 1,           // (0, 0), anchor unchanged
    ALIGN_CENTER = 2,         // anchor (0.5, 0.5) at (W / 2, H / 2)
    ALIGN_LEFT_BOTTOM = 3,    // (0, 0)
    ALIGN_LEFT_TOP = 4,       // (0, H - sh)
    ALIGN_LEFT_MIDDLE = 5,    // (0, (H - sh) / 2)
    ALIGN_TOP_CENTER = 6,     // ((W - sw) / 2, H - sh)
    ALIGN_RIGHT_BOTTOM = 7,   // (W - sw, 0)
    ALIGN_RIGHT_TOP = 8,      // (W - sw, H - sh)
    ALIGN_RIGHT_MIDDLE = 9,   // (W - sw, (H - sh) / 2)
    ALIGN_BOTTOM_CENTER = 10  // anchor (0.5, 0) at (W / 2, 0)
};

// How the root is scaled against the design size. Values outside the list
// behave as SCALE_NONE.
enum SCALETYPE : int {
    SCALE_NONE = 1,         // as stored in the layout
    SCALE_BIG = 2,          // uniform max(W / w, H / h)
    SCALE_SMALL = 3,        // uniform min(W / w, H / h)
    SCALE_FULL = 4,         // W / w by H / h
    SCALE_FULL_WIDTH = 5,   // uniform W / w
    SCALE_FULL_HEIGHT = 6   // uniform H / h
};

class QuibReaderManager {
public:
    // The layout's root, scaled and placed (autoreleased, never null). `align` is
    // an ALIGNTYPE and `scale` a SCALETYPE; any int is accepted.
    static engine::Node* getNodeFromStudio(const std::string& file, int align, int scale,
                                           float w = QuibScreenManager::kDesignSize.width,
                                           float h = QuibScreenManager::kDesignSize.height);
    // The same node with the layout's timeline playing on it from frame 0. Played
    // once, the node removes itself from its parent after duration / 60 s.
    static engine::Node* getActionNodeFromStudio(const std::string& file, int align, int scale, bool loop,
                                                 float w = QuibScreenManager::kDesignSize.width,
                                                 float h = QuibScreenManager::kDesignSize.height);
    // Only the timeline, started at frame 0 but not run on any node.
    static engine::LayoutTimeline* getActionFromStudio(const std::string& file, bool loop);

    // Scales and places a root already built (what getNodeFromStudio does after loading).
    static void fitNode(engine::Node* root, int align, int scale, float w, float h);

    QuibReaderManager() = delete;
};
