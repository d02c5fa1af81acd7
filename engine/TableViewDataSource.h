#pragma once
// Where a table view gets its cells. Not owned by the table; it must outlive it
// (or be cleared from it first).

#include "engine/Math.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
    // Size of the slot of one cell; by default every slot is cellSizeForTable().
    virtual Size tableCellSizeForIndex(TableView* table, long idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    // The cell to show at idx. The table asks only for 0 <= idx < count and only
    // when it has no live cell there. A new cell or one from
    // TableView::dequeueCell(); null leaves the slot empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
};

}  // namespace engine
