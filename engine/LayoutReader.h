#pragma once
// Builds node trees and timelines from layout files. The game names layouts as
// editor files ("xxx/yyy.csb"); each is stored as JSON of our own format at
// "xxx/yyy.json" under the resources (format: resources/README.md) and found
// through the search paths of FileUtils.
//
// Nothing here fails: a missing or broken layout gives an empty Node (and an
// empty timeline of length 0). A property of the wrong type is skipped; the rest
// still loads. Each problem is a debug line; a layout file with problems is also
// a warning, once a run, naming the file and its first problem.

#include <string>
#include <vector>

namespace engine {

class LayoutTimeline;
class Node;

class LayoutReader {
public:
    // Nodes nested deeper than this are dropped.
    static constexpr int kMaxDepth = 100;

    // The root of the layout's tree (autoreleased, never null).
    static Node* createNode(const std::string& name);
    // The layout's timeline (autoreleased, never null), not started: run it on the
    // node from createNode, then gotoFrameAndPlay(0, loop).
    static LayoutTimeline* createTimeline(const std::string& name);

    // The same from JSON text; `name` only labels log lines.
    static Node* createNodeFromText(const std::string& text, const std::string& name = "text");
    static LayoutTimeline* createTimelineFromText(const std::string& text, const std::string& name = "text");

    // The pictures the layout's nodes show, each once, in the order of the tree,
    // without building anything. A missing or broken layout lists none, silently.
    static std::vector<std::string> listPictures(const std::string& name);

    // "xxx/yyy.csb" -> "xxx/yyy.json"; a ".json" name stays, any other gains ".json".
    static std::string layoutFileName(const std::string& name);
};

}  // namespace engine
