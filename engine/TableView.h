#pragma once
// A scroll view of cells in one row or column. The data source gives the cell
// count, each slot's size and the cell for an index; cells are asked for only
// while their slot is in sight. A cell that scrolls out of sight leaves the
// scene (it gets onExit, but no cleanup, so its actions pause rather than stop)
// and is kept for dequeueCell(); when its slot comes back the data source is
// asked again.
//
// Vertical tables fill top-down by default: index 0 sits at the top when the
// offset is at its smallest (the start); horizontal tables run left to right.
//
// Taps: a touch that began on a cell and ended without scrolling reports
// tableCellTouched. The touched cell is set when a touch begins on a cell and
// cleared when the touch scrolls, is cancelled or aborted, and after it ends;
// the owner may read it and clear it at any time (clearing it means no tap).
//
// The data source and delegate are not owned.

#include <deque>
#include <map>
#include <vector>

#include "engine/ScrollView.h"

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool init() override;
    bool init(TableViewDataSource* dataSource, const Size& viewSize);
    const char* getKind() const override { return "TableView"; }

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    // A change reloads a loaded table and puts it back at the start.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the count and the sizes and rebuilds the
    // visible cells. The first load (and the first after a change of direction)
    // puts the offset at the start; later loads keep it, clamped. A table that
    // was never loaded loads when it enters the scene.
    void reloadData();
    // The cell live at idx (in the table and in sight), or null.
    TableViewCell* cellAtIndex(long idx) const;
    // A cell that left the table earlier, for the data source to fill again; null when none.
    TableViewCell* dequeueCell();
    // The cell count as of the last load.
    long numberOfCells() const { return count_; }
    size_t liveCellCount() const { return live_.size(); }

    // Bottom-left corner of the slot of idx in the container.
    Vec2 offsetFromIndex(long idx) const;
    // The index whose slot holds a container point, or -1.
    long indexFromOffset(Vec2 point) const;

    TableViewCell* getTouchedCell() const;
    void clearTouchedCell();

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void abortTouch() override;

    void onEnter() override;
    void cleanup() override;

    // Cells kept for dequeueCell(); older ones are let go beyond this.
    static constexpr size_t kMaxFreeCells = 32;

    TableView();

protected:
    ~TableView() override;
    void onOffsetChanged() override;

private:
    void updateCells();
    void dropCell(long idx);
    void dropAllCells();
    // Slot of idx along the scroll axis: [start, end) measured from the start edge.
    float slotStart(long idx) const { return positions_[size_t(idx)]; }
    float slotEnd(long idx) const { return positions_[size_t(idx) + 1]; }
    bool isVertical() const { return direction_ != Direction::Horizontal; }
    Size slotSize(long idx) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    long count_ = 0;
    std::vector<float> positions_{0.0f};  // count_ + 1 cumulative slot edges
    std::vector<Size> sizes_;
    std::map<long, RefPtr<TableViewCell>> live_;
    std::deque<RefPtr<TableViewCell>> free_;
    WeakPtr<TableViewCell> touched_;
    bool loaded_ = false;
    bool updating_ = false;
    Direction loadedDirection_ = Direction::None;
};

}  // namespace engine
