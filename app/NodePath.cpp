/*
 * Parses a path such as menu/play#3 into steps and follows them down a node tree. find() looks for
 * the first step anywhere below the root and for each further step anywhere below the last match.
 * A step settles on its topmost match, and the search does not go back to another one when a later
 * step fails. The find() that takes a text wraps the one that reports an index and turns that
 * index into a message.
 */
#include "app/NodePath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/MessageText.h"
#include "engine/Node.h"

namespace app {

namespace {

bool matches(const engine::Node* node, const NodePath::Step& step) {
    // An empty name or a missing tag puts no condition on the node, so #3 matches on the tag
    // alone.
    if (!step.name.empty() && node->getName() != step.name) return false;
    return !step.tag || node->getTag() == *step.tag;
}

// The subtree of `node` in reverse draw order, `node` included: children with
// z >= 0 are drawn after it, so they come first; children with z < 0 after it.
engine::Node* searchSubtree(engine::Node* node, const NodePath::Step& step) {
    const auto& children = node->getChildren();
    // Both loops share i: the first stops at the first child with a negative z, and the second
    // goes on from there. Children with z of -1, 0 and 2 are searched as 2, 0, the node itself,
    // then -1. This relies on the list being sorted by z.
    size_t i = children.size();
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
        if (engine::Node* found = searchSubtree(children[i - 1], step)) return found;
    if (matches(node, step)) return node;
    for (; i > 0; --i)
        if (engine::Node* found = searchSubtree(children[i - 1], step)) return found;
    return nullptr;
}

bool parseTag(const std::string& text, int& out) {
    if (text.empty()) return false;
    size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    errno = 0;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    // A long can be wider than an int, so the int range is tested as well; errno covers digits too
    // many even for a long.
    if (errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

// A step named in a message beside the whole path: quoted while short, so that
// one line never echoes much more of a long path than its one quoted copy.
std::string stepName(const std::string& part, size_t index) {
    constexpr size_t kShortStep = 60;
    if (part.size() <= kShortStep) return MessageText::quote(part);
    return "step " + std::to_string(index + 1);
}

}  // namespace

// Rebuilt from the parsed parts, so a step written a#+3 reads a#3 here.
std::string NodePath::Step::text() const { return tag ? name + "#" + std::to_string(*tag) : name; }

std::optional<NodePath> NodePath::parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<NodePath> {
        if (error) *error = "bad path " + MessageText::quote(text) + ": " + why;
        return std::nullopt;
    };
    NodePath path;
    path.text_ = text;
    if (text.empty()) return fail("empty");
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        const std::string part = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // A leading, trailing or doubled slash ends up here as an empty part.
        if (part.empty()) return fail("empty step");
        Step step;
        // The last # starts the tag: a#b#3 has the name a#b and the tag 3, while a#b alone is
        // refused because b is no number.
        const size_t hash = part.rfind('#');
        if (hash == std::string::npos) {
            step.name = part;
        } else {
            int tag = 0;
            if (!parseTag(part.substr(hash + 1), tag))
                return fail("tag of " + stepName(part, path.steps_.size()) + " is not a whole number");
            step.name = part.substr(0, hash);
            step.tag = tag;
        }
        path.steps_.push_back(std::move(step));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return path;
}

engine::Node* NodePath::findTopmost(engine::Node* from, const Step& step) {
    if (!from) return nullptr;
    const auto& children = from->getChildren();
    // Starts at the children, so the node a step was matched on cannot match the next step as
    // well. The last child's whole subtree is searched before the child ahead of it.
    for (size_t i = children.size(); i > 0; --i)
        if (engine::Node* found = searchSubtree(children[i - 1], step)) return found;
    return nullptr;
}

engine::Node* NodePath::find(engine::Node* root, size_t* failedStep) const {
    engine::Node* node = root;
    for (size_t i = 0; i < steps_.size(); ++i) {
        node = findTopmost(node, steps_[i]);
        if (!node) {
            if (failedStep) *failedStep = i;
            return nullptr;
        }
    }
    return node;
}

engine::Node* NodePath::find(engine::Node* root, std::string* why) const {
    if (!root) {
        if (why) *why = "no running scene";
        return nullptr;
    }
    size_t failed = 0;
    // The size_t pointer selects the overload above, so this is not a recursive call.
    engine::Node* node = find(root, &failed);
    if (why) {
        if (node) {
            why->clear();
        } else {
            *why = "node not found: " + MessageText::escape(text_) + " (no " +
                   stepName(steps_[failed].text(), failed);
            // Names the part that did match: when c is missing in a/b/c, the text says there is no
            // 'c' under 'a/b'. A matched part over 60 bytes is given as the number of its last
            // step instead.
            if (failed > 0) {
                std::string parent;
                for (size_t i = 0; i < failed; ++i) parent += (i ? "/" : "") + steps_[i].text();
                *why += " under " + stepName(parent, failed - 1);
            }
            *why += ")";
        }
    }
    return node;
}

}  // namespace app
