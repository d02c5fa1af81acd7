/*
 * Checks on what a scene draws, plus a summary picture of screenshots. Two recursive walks over
 * the node tree gather slash-joined name paths, one for placeholder pictures and one for the
 * loading ring; only the ring walk skips hidden branches. The tip table is parsed once into rows
 * in its constructor, and lookups then scan those rows. The contact sheet shrinks each shot as it
 * is added, so saving only has to lay out the finished cells and write them.
 */
#include "support/PictureAudit.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Image.h"
#include "engine/Node.h"

namespace testsupport {

namespace {

void collect(const engine::Node* node, const std::string& path, std::vector<std::string>& out) {
    const std::string here = path.empty() ? node->getName() : path + "/" + node->getName();
    if (node->isPlaceholder()) out.push_back(here + " (" + node->getPictureFile() + ")");
    for (const engine::Node* child : node->getChildren()) collect(child, here, out);
}

void collectRings(const engine::Node* node, const std::string& path, std::vector<std::string>& out) {
    // Returning here drops the whole branch, so a visible child of a hidden or fully transparent
    // parent is not reported.
    if (!node->isVisible() || node->getOpacity() == 0) return;
    const std::string here = path.empty() ? node->getName() : path + "/" + node->getName();
    if (node->getPictureFile() == kAdLoadingRing) out.push_back(here);
    for (const engine::Node* child : node->getChildren()) collectRings(child, here, out);
}

}  // namespace

std::vector<std::string> adLoadingRingsShown(const engine::Node* root) {
    std::vector<std::string> out;
    if (root) collectRings(root, "", out);
    return out;
}

std::vector<std::string> placeholdersUnder(const engine::Node* root) {
    std::vector<std::string> out;
    if (root) collect(root, "", out);
    return out;
}

const ToolTips& ToolTips::project() {
    // Read on the first call and kept for the rest of the process; later edits to the table go
    // unnoticed.
    static const ToolTips tips(std::string(VARNELLE_RESOURCES) + "/../art/tips.tsv");
    return tips;
}

ToolTips::ToolTips(const std::string& tableFile) {
    std::ifstream in(tableFile);
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and the whole line stays. A blank or comment-only line
        // yields no words and is skipped below.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Row row;
        std::string form;
        if (!(words >> row.picture >> form)) continue;
        row.corner20 = form == "corner20";
        if (!row.corner20) {
            words >> row.a >> row.b;
            // The anchor is optional. A failed read may leave one value set, so both go back to
            // the centre together.
            if (!(words >> row.ax >> row.ay)) row.ax = row.ay = 0.5f;
        }
        rows_.push_back(row);
    }
}

// With duplicate rows the first one in the table wins.
const ToolTips::Row* ToolTips::find(const std::string& picture) const {
    for (const Row& r : rows_)
        if (r.picture == picture) return &r;
    return nullptr;
}

bool ToolTips::has(const std::string& picture) const { return find(picture) != nullptr; }

engine::Vec2 ToolTips::tipOn(const std::string& picture, float w, float h) const {
    const Row* r = find(picture);
    if (!r) return engine::Vec2(0, 0);
    if (r->corner20) return engine::Vec2(20, h - 20);
    // The finger holds the picture at its anchor; tip = finger + (-a w, b h), y up.
    return engine::Vec2((r->ax - r->a) * w, h - (r->ay + r->b) * h);
}

void ContactSheet::add(const engine::Image& shot) {
    if (shot.empty()) return;
    // A box filter: each cell pixel averages the block of shot pixels under it.
    const int w = cellWidth_;
    // A 768 x 1024 shot in a 192 wide cell becomes 256 high; a very flat one keeps at least one
    // row.
    const int h = std::max(1, int(double(shot.getHeight()) * w / shot.getWidth()));
    Cell cell{w, h, std::vector<unsigned char>(size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        // The max keeps each block at least one pixel deep when a shot is smaller than its cell;
        // otherwise n could be 0 and the average would divide by zero.
        const int y0 = y * shot.getHeight() / h, y1 = std::max(y0 + 1, (y + 1) * shot.getHeight() / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * shot.getWidth() / w, x1 = std::max(x0 + 1, (x + 1) * shot.getWidth() / w);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const unsigned char* p = shot.getData() + (size_t(sy) * shot.getWidth() + sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned n = unsigned((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c) cell.rgba[(size_t(y) * w + x) * 4 + c] = (unsigned char)(sum[c] / n);
        }
    }
    cells_.push_back(std::move(cell));
}

bool ContactSheet::save(const std::string& path) const {
    if (cells_.empty()) return false;
    constexpr int gap = 8;
    int cellH = 0;
    for (const Cell& c : cells_) cellH = std::max(cellH, c.h);
    const int cols = std::min<int>(columns_, int(cells_.size()));
    // Rounds up: 8 cells in 6 columns need 2 rows.
    const int rows = int((cells_.size() + columns_ - 1) / columns_);
    const int W = cols * (cellWidth_ + gap) + gap, H = rows * (cellH + gap) + gap;
    std::vector<unsigned char> sheet(size_t(W) * H * 4, 255);  // white paper
    for (size_t i = 0; i < cells_.size(); ++i) {
        const Cell& c = cells_[i];
        // Rows are as high as the tallest cell, so a shorter one sits at the top with white below
        // it.
        const int ox = gap + int(i % columns_) * (cellWidth_ + gap), oy = gap + int(i / columns_) * (cellH + gap);
        for (int y = 0; y < c.h; ++y)
            std::copy_n(&c.rgba[size_t(y) * c.w * 4], size_t(c.w) * 4, &sheet[(size_t(oy + y) * W + ox) * 4]);
    }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    return image && image->initWithRawData(sheet.data(), W, H) && image->saveToFile(path);
}

}  // namespace testsupport
