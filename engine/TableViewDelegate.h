#pragma once
// What a table view tells its owner, besides the scroll hooks.

#include "engine/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap (a touch that began on the cell and ended without scrolling).
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
    // A live cell is about to leave the table (scrolled out or reloaded).
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

}  // namespace engine
