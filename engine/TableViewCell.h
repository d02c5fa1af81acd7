#pragma once
// One cell of a table view: a plain node (anchor (0, 0)) that the table places
// at its slot. The data source makes cells and fills them; the table remembers
// the index each one shows.

#include "engine/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    const char* getKind() const override { return "TableViewCell"; }

    // The index the cell shows, or kInvalidIndex when it shows none.
    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Forgets the index (the table does this when the cell leaves).
    void reset() { idx_ = kInvalidIndex; }

    static constexpr long kInvalidIndex = -1;

    TableViewCell() = default;

private:
    long idx_ = kInvalidIndex;
};

}  // namespace engine
