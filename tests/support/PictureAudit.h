#pragma once
// What the placeholder walk looks for and what it writes:
//
//   placeholdersUnder(scene)  every node of the tree, shown or hidden, whose picture
//                             fell back to the placeholder box ("a/b/c (file.png)")
//   adLoadingRingsShown(scene) every shown node (it and its ancestors visible, not
//                             transparent) that draws the house ads' loading ring
//   ContactSheet              small copies of many screenshots in one PNG
//
// A hidden node counts: the stages show their hidden parts later (the happy face,
// the trimmed nails), so a missing picture is found before a player sees it.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace testsupport {

std::vector<std::string> placeholdersUnder(const engine::Node* root);

// The spinner of a house-ad slot that waits for its picture.
inline constexpr const char* kAdLoadingRing = "adnew/loading.png";
std::vector<std::string> adLoadingRingsShown(const engine::Node* root);

// The tip points of the dragged tools (art/tips.tsv): where, on a w x h picture,
// in pixels from its top-left corner, the stage's tip offsets put the tip.
class ToolTips {
public:
    // Reads the project's table; empty when it cannot be read.
    static const ToolTips& project();
    explicit ToolTips(const std::string& tableFile);
    bool has(const std::string& picture) const;
    // Null-free: (0, 0) for a picture without a row (check has() first).
    engine::Vec2 tipOn(const std::string& picture, float w, float h) const;
    size_t size() const { return rows_.size(); }

private:
    struct Row {
        std::string picture;
        bool corner20 = false;
        float a = 0, b = 0, ax = 0.5f, ay = 0.5f;
    };
    const Row* find(const std::string& picture) const;
    std::vector<Row> rows_;
};

class ContactSheet {
public:
    // Each shot is shrunk to `cellWidth` (keeping its shape) in rows of `columns`.
    explicit ContactSheet(int columns = 6, int cellWidth = 192) : columns_(columns), cellWidth_(cellWidth) {}
    void add(const engine::Image& shot);
    size_t size() const { return cells_.size(); }
    // False when empty or the file could not be written.
    bool save(const std::string& path) const;

private:
    struct Cell {
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
    };
    int columns_, cellWidth_;
    std::vector<Cell> cells_;
};

}  // namespace testsupport
