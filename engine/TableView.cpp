/*
 * Lays out cells along one axis and keeps live nodes only for the slots in sight. reloadData turns
 * the slot sizes into cumulative edges, which the index and position look-ups share. When the
 * offset changes, updateCells moves cells that left the view to a free list and asks the data
 * source for those that came in. The touch handlers remember the cell under the start of a touch
 * and report a tap unless the touch turned into a scroll.
 */
#include "engine/TableView.h"

#include <algorithm>

#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace engine {

TableView::TableView() { direction_ = Direction::Vertical; }

TableView::~TableView() = default;

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return createObject<TableView>(dataSource, viewSize);
}

bool TableView::init() { return init(nullptr, Size(200, 200)); }

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!ScrollView::init(viewSize, nullptr)) return false;
    dataSource_ = dataSource;
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    loadedDirection_ = Direction::None;  // back to the start, as on a first load
    if (loaded_) reloadData();
}

Size TableView::slotSize(long idx) const { return sizes_[size_t(idx)]; }

void TableView::reloadData() {
    // Holds the table alive while data source and delegate code runs, since that code could
    // release it.
    RefPtr<Node> keep(this);
    // Must come before the count and edges change: live cells are keyed by the old indices, and
    // the delegate hears of each one leaving.
    dropAllCells();
    count_ = dataSource_ ? std::max(0L, dataSource_->numberOfCellsInTableView(this)) : 0;
    // One more edge than slots. Heights 40, 60 and 50 give 0, 40, 100, 150, and an empty table
    // still has the edge 0, so back() is valid.
    positions_.assign(size_t(count_) + 1, 0.0f);
    sizes_.assign(size_t(count_), Size());
    const bool vertical = isVertical();
    for (long i = 0; i < count_; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        // Negative sizes count as zero. This keeps the edges in ascending order, which the binary
        // searches rely on.
        s.width = std::max(0.0f, s.width);
        s.height = std::max(0.0f, s.height);
        sizes_[size_t(i)] = s;
        positions_[size_t(i) + 1] = positions_[size_t(i)] + (vertical ? s.height : s.width);
    }
    const float total = positions_.back();
    const Size& view = getViewSize();
    // Read before the two fields below are set. setVerticalFillOrder forces a first load by
    // resetting loadedDirection_ to None.
    const bool first = !loaded_ || loadedDirection_ != direction_;
    loaded_ = true;
    loadedDirection_ = direction_;
    container_->setContentSize(vertical ? Size(view.width, total) : Size(total, view.height));
    Vec2 offset = getContentOffset();
    if (first) {
        const bool topDown = fillOrder_ == VerticalFillOrder::TopDown;
        offset = vertical ? Vec2(0, topDown ? minContainerOffset().y : maxContainerOffset().y)
                          : Vec2(maxContainerOffset().x, 0);
    }
    stopAnimatedScroll();
    applyOffset(clampOffset(offset));
}

void TableView::onEnter() {
    ScrollView::onEnter();
    if (!loaded_) reloadData();
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    auto it = live_.find(idx);
    return it == live_.end() ? nullptr : it->second.get();
}

TableViewCell* TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    TableViewCell* cell = free_.front().get();
    // The retain and autorelease pair keeps the cell alive once its list entry is popped, and the
    // caller has nothing to release.
    cell->retain();
    cell->autorelease();
    free_.pop_front();
    return cell;
}

// Top-down slots are measured from the top, so the y is flipped: with heights 40, 60 and 50, index
// 0 sits at 150 - 40 = 110, where bottom-up gives 0. An index out of range gives the origin.
Vec2 TableView::offsetFromIndex(long idx) const {
    if (idx < 0 || idx >= count_) return {};
    if (!isVertical()) return Vec2(slotStart(idx), 0);
    if (fillOrder_ == VerticalFillOrder::BottomUp) return Vec2(0, slotStart(idx));
    return Vec2(0, positions_.back() - slotEnd(idx));
}

long TableView::indexFromOffset(Vec2 point) const {
    if (count_ == 0) return -1;
    const float total = positions_.back();
    float d;
    if (!isVertical()) {
        if (point.y < 0 || point.y > getViewSize().height) return -1;
        d = point.x;
    } else {
        if (point.x < 0 || point.x > getViewSize().width) return -1;
        d = fillOrder_ == VerticalFillOrder::BottomUp ? point.y : total - point.y;
    }
    if (d < 0 || d > total) return -1;
    // The slot whose [start, end) holds d; the far edge belongs to the last slot.
    auto it = std::upper_bound(positions_.begin(), positions_.end(), d);
    // With edges 0, 40, 100, 150, a distance of 40 finds the edge 100 and gives index 1. A
    // distance of 150 finds the end and gives 3, which the clamp brings back to 2.
    long idx = long(it - positions_.begin()) - 1;
    return std::clamp(idx, 0L, count_ - 1);
}

void TableView::onOffsetChanged() {
    // Goes first, so the base handler runs with the new set of visible cells in place.
    updateCells();
    ScrollView::onOffsetChanged();
}

void TableView::updateCells() {
    // The callbacks below may move the offset and lead back here. The nested call does nothing, so
    // live_ is not rebuilt in the middle of the loop.
    if (updating_ || !loaded_) return;
    updating_ = true;
    RefPtr<Node> keep(this);
    if (count_ == 0 || !dataSource_) {
        dropAllCells();
        updating_ = false;
        return;
    }
    // The part of the container in sight, measured along the scroll axis from the start edge.
    const Vec2 offset = getContentOffset();
    const Size& view = getViewSize();
    const float total = positions_.back();
    float lo, hi;
    if (!isVertical()) {
        // Dividing by the scale turns view units into container units; a scale of 0 is taken as 1
        // to avoid dividing by zero.
        const float s = container_->getScaleX() != 0 ? container_->getScaleX() : 1;
        lo = -offset.x / s;
        hi = (view.width - offset.x) / s;
    } else {
        const float s = container_->getScaleY() != 0 ? container_->getScaleY() : 1;
        const float bottom = -offset.y / s, top = (view.height - offset.y) / s;
        if (fillOrder_ == VerticalFillOrder::BottomUp) {
            lo = bottom;
            hi = top;
        } else {
            // At scale 1, an offset of -50 and a view height of 100 show 50 to 150 from the
            // bottom. With a total of 150, that is 0 to 100 from the top.
            lo = total - top;
            hi = total - bottom;
        }
    }
    // Slots that overlap (lo, hi); one that only touches an edge is out of sight.
    long first = long(std::upper_bound(positions_.begin(), positions_.end(), lo) - positions_.begin()) - 1;
    // For edges 0, 40, 100, 150 and a range of 0 to 100, first is 0 and last is 1: slot 2 starts
    // at 100, so lower_bound leaves it out.
    long last = long(std::lower_bound(positions_.begin(), positions_.end(), hi) - positions_.begin()) - 1;
    // A view pulled past either end gives -1 or count_ here, so both ends are brought back to real
    // slots.
    first = std::max(first, 0L);
    last = std::min(last, count_ - 1);
    while (first <= last && slotEnd(first) <= lo) ++first;

    // Collected first, because dropCell erases from live_ and would invalidate the loop's
    // iterator.
    std::vector<long> gone;
    for (const auto& [idx, cell] : live_)
        if (idx < first || idx > last) gone.push_back(idx);
    for (long idx : gone) dropCell(idx);

    for (long idx = first; idx <= last; ++idx) {
        if (live_.count(idx)) continue;
        if (sizes_[size_t(idx)].width <= 0 || sizes_[size_t(idx)].height <= 0) continue;
        RefPtr<TableViewCell> cell(dataSource_->tableCellAtIndex(this, idx));
        if (!cell || live_.count(idx)) continue;
        // A cell may come back from the free list through dequeueCell, or be reused.
        for (auto it = free_.begin(); it != free_.end(); ++it)
            if (it->get() == cell.get()) {
                free_.erase(it);
                break;
            }
        // The data source may hand back a cell that is live at another index. Its old entry goes,
        // so that dropping the old index later does not remove the cell from its new slot.
        for (auto it = live_.begin(); it != live_.end(); ++it)
            if (it->second == cell) {
                live_.erase(it);
                break;
            }
        cell->setIdx(idx);
        const Vec2 origin = offsetFromIndex(idx);
        const Vec2& a = cell->getAnchorPoint();
        const Size& cs = cell->getContentSize();
        // The position is where the anchor lands, so the anchor's share is added to put the
        // bottom-left corner on the slot. A 100 x 40 cell with anchor (0.5, 0.5) at slot (0, 110)
        // goes to (50, 130).
        cell->setPosition(origin + Vec2(a.x * cs.width * cell->getScaleX(), a.y * cs.height * cell->getScaleY()));
        if (cell->getParent() != container_) container_->addChild(cell.get());
        live_[idx] = cell;
    }
    updating_ = false;
}

void TableView::dropCell(long idx) {
    auto it = live_.find(idx);
    if (it == live_.end()) return;
    // Keeps the cell alive between leaving the map and joining the free list.
    RefPtr<TableViewCell> cell = it->second;
    live_.erase(it);
    // A cell that leaves during a touch must not be reported as tapped later, when it may show
    // another index.
    if (touched_.get() == cell.get()) touched_.reset();
    // Runs before the removal and the reset, so the delegate can still read the cell's index,
    // though cellAtIndex no longer finds it.
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell.get());
    // No cleanup: what runs in the cell pauses and goes on if it comes back.
    if (cell->getParent() == container_) container_->removeChild(cell.get(), false);
    cell->reset();
    free_.push_back(cell);
    while (free_.size() > kMaxFreeCells) free_.pop_front();
}

void TableView::dropAllCells() {
    std::vector<long> all;
    for (const auto& [idx, cell] : live_) all.push_back(idx);
    for (long idx : all) dropCell(idx);
}

TableViewCell* TableView::getTouchedCell() const { return touched_.get(); }

void TableView::clearTouchedCell() { touched_.reset(); }

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    touched_.reset();
    const long idx = indexFromOffset(container_->convertToNodeSpace(touch->getLocation()));
    // The slot may have no live cell, in which case nothing is touched and no tap follows.
    if (idx >= 0) touched_.reset(cellAtIndex(idx));
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (!touch || touch->getId() != touchId_) return;
    RefPtr<Node> keep(this);
    ScrollView::onTouchMoved(touch);
    // Read after the base handler, which has then taken this move into account.
    if (touchMoved_) touched_.reset();
}

void TableView::onTouchEnded(Touch* touch) {
    if (!touch || touch->getId() != touchId_) return;
    RefPtr<Node> keep(this);
    RefPtr<TableViewCell> cell(touched_.get());
    // Worked out before the base handler runs, so that nothing it resets can change the outcome.
    // The parent check rules out a cell that has left the table.
    const bool tap = !touchMoved_ && cell && cell->getParent() == container_;
    ScrollView::onTouchEnded(touch);
    touched_.reset();
    // Comes last because the handler may reload or release the table; keep and cell hold both
    // until it returns.
    if (tap && tableDelegate_) tableDelegate_->tableCellTouched(this, cell.get());
}

void TableView::onTouchCancelled(Touch* touch) {
    if (!touch || touch->getId() != touchId_) return;
    ScrollView::onTouchCancelled(touch);
    touched_.reset();
}

void TableView::abortTouch() {
    ScrollView::abortTouch();
    touched_.reset();
}

void TableView::cleanup() {
    RefPtr<Node> keep(this);
    ScrollView::cleanup();
    // Cells out of sight are not children any more; they go with the table.
    std::deque<RefPtr<TableViewCell>> free;
    // Emptied by a swap, so code run by a cell's cleanup cannot change the list being walked.
    free.swap(free_);
    for (auto& cell : free) cell->cleanup();
}

}  // namespace engine
