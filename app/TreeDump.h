#pragma once
// The running tree as JSON, for scripts ("tree NAME") and tests. One object per
// node: kind, name, tag, visible (its own flag), opacity (its own byte), color
// [r, g, b], z (local z order), box (world bounding box {x, y, w, h}, window
// pixels, y up), picture (file it shows, "" for none), placeholder (true only
// when that picture fell back to the stand-in box), text (labels only) and
// children in draw order.

#include <string>

namespace engine {
class Node;
}

namespace app {

class TreeDump {
public:
    static std::string toJson(const engine::Node* root);
    // Written atomically; false when the file could not be written.
    static bool writeFile(const engine::Node* root, const std::string& path);
};

}  // namespace app
