#pragma once
// A path to a node, as scripts and tests name it: "popup/buttons/ok", "item#3".
//
// Each step is searched among all descendants of the previous node (the running
// scene for the first step) and the top-most match wins: the search walks the
// subtree in reverse draw order, so a node drawn later (above) is found before one
// drawn earlier, a child with z >= 0 before its parent and a child with z < 0 after
// it. "name#tag" also requires the tag; "#tag" matches any name with that tag.
// Hidden nodes are found like any other.

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace app {

class NodePath {
public:
    struct Step {
        std::string name;  // "" = any name (only together with a tag)
        std::optional<int> tag;
        std::string text() const;
    };

    // Empty on a malformed path; *error says why.
    static std::optional<NodePath> parse(const std::string& text, std::string* error = nullptr);

    // The node, or null when a step has no match; then *failedStep is its index.
    engine::Node* find(engine::Node* root, size_t* failedStep = nullptr) const;
    // Like find, with a message naming the step that failed ("" when found).
    engine::Node* find(engine::Node* root, std::string* why) const;

    // The top-most descendant of `from` (not `from` itself) that matches.
    static engine::Node* findTopmost(engine::Node* from, const Step& step);

    const std::string& text() const { return text_; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::string text_;
    std::vector<Step> steps_;
};

}  // namespace app
