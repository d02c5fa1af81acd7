/*
 * Shows icons in a table view inside the layout's area node and turns one finger into a scroll, a
 * tap or a drag-out. A fixed-priority listener, held from enter to exit, passes touches to the
 * table by hand, until a move past the drag-out distance switches the rest of the touch to the
 * onDropList hooks. A tap and a default drop both end in the icon's onClick, which may rebuild the
 * list, so those paths hold references to the list and the icon. The UI node has to be set before
 * addIconView, and the table has to exist before a slide.
 */
#include "framework/QuibListView.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/TableViewCell.h"
#include "engine/Touch.h"
#include "framework/CollectionManager.h"
#include "framework/LockView.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibReaderManager.h"

using engine::Node;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

namespace {

const char* const kAreaName = "quyu";
const char* const kBgName = "bg";

// Clears the pointer as well, so the destructor can call it again after onExit without effect.
void removeListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& listener) {
    if (!listener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener.reset();
}

}  // namespace

QuibListView::~QuibListView() {
    // The listener and the table call back into this list: neither may outlive it.
    removeListener(touchListener);
    if (TableView* table = tableView.get()) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
    releaseIcons();
}

// Gives back the one reference the list has on each icon. The vector is emptied first, so code run
// by a release finds no half-freed icons in the list.
void QuibListView::releaseIcons() {
    std::vector<QuibListIconView*> old;
    old.swap(icons);
    for (QuibListIconView* icon : old) icon->release();
}

Node* QuibListView::getQuYu() const {
    Node* ui = getUINode();
    return ui ? ui->getChildByName(kAreaName) : nullptr;
}

QuibListIconView* QuibListView::iconAt(long index) const {
    // The sign is tested before the cast; otherwise -1 would become a huge unsigned index.
    return index >= 0 && size_t(index) < icons.size() ? icons[size_t(index)] : nullptr;
}

QuibListIconView* QuibListView::getTouchedIcon() const { return touchedIcon.get(); }

// --- lifecycle ----------------------------------------------------------------------------

void QuibListView::onEnter() {
    // A second enter without an exit between would otherwise leave two listeners feeding the same
    // table.
    removeListener(touchListener);
    touchListener = createTouchListener();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener.get(),
                                                                                           kTouchPriority);
    // The resting place that onListVisible slides back to and measures its hiding place from, so
    // the UI node should stand there when the list enters.
    if (Node* ui = getUINode()) savedPosition = ui->getPosition();
    // Not the base view's enter: no scene-graph listener, no effect tick.
    Node::onEnter();
}

void QuibListView::onExit() {
    removeListener(touchListener);
    Node::onExit();
}

// --- building -----------------------------------------------------------------------------

void QuibListView::loadRightEdgeLayout() {
    engine::Node* ui =
        QuibReaderManager::getNodeFromStudio("frame_list.csb", ALIGN_RIGHT_BOTTOM, SCALE_FULL_HEIGHT);
    setUINode(ui);
    addChild(ui);
}

// A null from `make` skips that number without closing the gap: if number 1 fails, cells 0 and 1
// hold icons 0 and 2. Cell index and icon number are therefore not interchangeable.
void QuibListView::fillVerticalList(int kind, int count, const std::string& iconName,
                                    const std::function<QuibListIconView*()>& make,
                                    const std::function<std::string(int)>& file, bool dropOut) {
    std::vector<QuibListIconView*> made;
    for (int number = 0; number < count; ++number) {
        QuibListIconView* icon = make();
        if (!icon) continue;
        icon->setIconName(iconName);
        icon->setIconNum(number);
        icon->setIconStyle(kind);
        icon->setListView(this);
        icon->addFile(file(number), nullptr);
        // This reference passes to the list: addIconView stores the pointers without retaining
        // them and releaseIcons gives them back.
        icon->retain();
        made.push_back(icon);
    }
    addIconView(made, LIST_DIRECTION_VERTICAL);
    setIsDroped(dropOut);
    onListVisible(true, 0);
    onRunEndSlideStart();
}

// Takes over one reference per icon from the caller. The old icons are released before the new
// ones are stored, so an icon passed in again needs a fresh reference. Without an area node the
// icons are kept but no table is made.
void QuibListView::addIconView(const std::vector<QuibListIconView*>& newIcons, LIST_DIRECTION newDirection) {
    engine::RefPtr<Node> keep(this);
    if (TableView* old = tableView.get()) {
        // The old table is cut off before the icons go, so that one still held elsewhere cannot
        // ask this list for cells.
        old->setDataSource(nullptr);
        old->setDelegate(nullptr);
        old->removeFromParent();
    }
    tableView.reset();
    touchedIcon.reset();
    releaseIcons();
    icons = newIcons;
    direction = newDirection;

    Node* area = getQuYu();
    if (!area) return;
    TableView* table = TableView::create(this, area->getContentSize());
    if (!table) return;
    table->setDirection(direction == LIST_DIRECTION_VERTICAL ? engine::ScrollView::Direction::Vertical
                                                             : engine::ScrollView::Direction::Horizontal);
    table->setPosition(0, 0);
    table->setDelegate(this);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    tableView = table;
    area->addChild(table);
    // The area is drawn at window scale and the table at the layout's scale again.
    const float scale = getUINode()->getScale();
    // With a layout scale of 0.5 the area gets 2 and the table 0.5: the area ends at 0.5 x 2 = 1
    // and the table at 0.5 again. A zero or non-finite scale would spoil the division, so both
    // nodes are then left as they are.
    if (scale != 0 && std::isfinite(scale)) {
        area->setScale(1.0f / scale);
        table->setScale(scale);
    }
}

// --- table data source and delegate ------------------------------------------------------

void QuibListView::scrollViewDidScroll(engine::ScrollView*) {}

void QuibListView::scrollViewDidZoom(engine::ScrollView*) {}

// A cell fills the area across the scrolling direction and follows the icon along it, but never
// under kMinCellSide. An index without an icon gives an empty size.
Size QuibListView::getIconSize(long index) {
    QuibListIconView* icon = iconAt(index);
    if (!icon) return Size();
    const Size& own = icon->getContentSize();
    Node* area = getQuYu();
    if (!tableView.get() || !area) return own;
    const Size& areaSize = area->getContentSize();
    if (direction == LIST_DIRECTION_VERTICAL) return Size(areaSize.width, std::max(own.height, kMinCellSide));
    return Size(std::max(own.width, kMinCellSide), areaSize.height);
}

Size QuibListView::tableCellSizeForIndex(TableView*, long index) { return getIconSize(index); }

long QuibListView::numberOfCellsInTableView(TableView*) { return long(icons.size()); }

TableViewCell* QuibListView::tableCellAtIndex(TableView* table, long index) {
    if (table)
        if (TableViewCell* live = table->cellAtIndex(index)) return live;
    TableViewCell* cell = TableViewCell::create();
    if (!cell) return nullptr;
    const Size size = getIconSize(index);
    cell->setContentSize(size);
    if (QuibListIconView* icon = iconAt(index)) {
        engine::RefPtr<Node> keep(icon);
        // Cells are not reused: the icon moves from the cell it was in, actions and all.
        if (icon->getParent()) icon->removeFromParentAndCleanup(false);
        icon->setPosition(size.width / 2, size.height / 2);
        cell->addChild(icon);
        if (auto* badge = dynamic_cast<LockView*>(icon->getChildByName(LockView::kBadgeName))) badge->changeLockPng();
    }
    return cell;
}

void QuibListView::tableCellTouched(TableView*, TableViewCell* cell) {
    if (!cell) return;
    // Held because onClick may rebuild the list, which releases its icons, while the icon is still
    // used below.
    engine::RefPtr<QuibListIconView> icon(iconAt(cell->getIdx()));
    if (!icon) return;
    if (icon->getIsLock()) {
        QuibLockManager::getInstance()->onClickIconLock(icon.get());
        return;
    }
    engine::RefPtr<Node> keep(this);
    CollectionManager::getInstance()->onOpenCollect();
    icon->onClick();
    // The choice may have rebuilt the list: the look goes to the icons it has now.
    icon->onClickEffect(true);
    for (QuibListIconView* other : icons)
        if (other != icon.get()) other->onClickEffect(false);
}

// --- touches ------------------------------------------------------------------------------

bool QuibListView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchedIcon.reset();
    isDragging = false;
    TableView* table = tableView.get();
    // The table goes first: its touched cell is read just after. When it refuses the touch, the
    // list does not claim it either.
    if (!touch || !table || !table->onTouchBegan(touch)) return false;
    touchStart = touch->getLocation();
    if (TableViewCell* cell = table->getTouchedCell()) touchedIcon = iconAt(cell->getIdx());
    return true;
}

void QuibListView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touch) return;
    engine::RefPtr<Node> keep(this);
    if (isDragging) {
        onDropListMoved(touch);
        return;
    }
    TableView* table = tableView.get();
    QuibListIconView* icon = touchedIcon.get();
    // A locked icon or one with a negative number cannot be dragged out; its moves go on scrolling
    // the table.
    if (getIsDroped() && icon && !icon->getIsLock() && icon->getIconNum() >= 0) {
        const Vec2 location = touch->getLocation();
        // The drag-out runs across the scrolling direction, so scrolling stays possible: either
        // way sideways from a vertical list, but only upwards from a horizontal one.
        const bool out = direction == LIST_DIRECTION_VERTICAL ? std::fabs(location.x - touchStart.x) > kDragOutPixels
                                                              : location.y - touchStart.y > kDragOutPixels;
        if (out) {
            // The table gets neither the later moves nor the end of this touch, so it has to
            // forget its cell and its scrolling now.
            if (table) {
                table->clearTouchedCell();
                table->abortTouch();
            }
            isDragging = true;
            onDropListBegan(touch);
            return;
        }
    }
    if (table) table->onTouchMoved(touch);
}

void QuibListView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<Node> keep(this);
    if (isDragging) {
        // Cleared before the hook, because the hook can reach onClick and change the list. The
        // touched icon stays readable through getTouchedIcon after a drag, whereas a tap or scroll
        // resets it below.
        isDragging = false;
        onDropListEnded(touch);
        return;
    }
    if (TableView* table = tableView.get()) table->onTouchEnded(touch);
    touchedIcon.reset();
}

void QuibListView::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<Node> keep(this);
    // A cancelled drag ends like a finished one, so by default its icon is still chosen.
    if (isDragging) {
        isDragging = false;
        onDropListEnded(touch);
        return;
    }
    if (TableView* table = tableView.get()) table->onTouchCancelled(touch);
}

// --- default drag hooks ---------------------------------------------------------------------

void QuibListView::onDropListBegan(engine::Touch* touch) {
    QuibListIconView* icon = touchedIcon.get();
    if (!icon) return;
    setDropNode(icon);
    onDropBegin(touch, icon->getFileName(), false, false);
}

void QuibListView::onDropListMoved(engine::Touch*) {}

void QuibListView::onDropListEnded(engine::Touch* touch) {
    engine::RefPtr<QuibListIconView> icon(touchedIcon.get());
    if (icon) {
        icon->onClickEffect(true);
        for (QuibListIconView* other : icons)
            if (other != icon.get()) other->onClickEffect(false);
        // Hidden, not removed: getStartPoint reads this sprite's position during onClick, so
        // onDropEnd has to come after it.
        if (engine::Sprite* dragged = getDropingView()) dragged->setVisible(false);
        icon->onClick();
    }
    onDropEnd(touch);
}

// --- slides ---------------------------------------------------------------------------------

void QuibListView::onRunEndSlideStart() {
    TableView* table = tableView.get();
    if (!table) return;
    // The offsets depend on the content size, so the cells are loaded first. The first icon of a
    // vertical, top-down list stands at the minimum offset and that of a horizontal list at the
    // maximum, hence the opposite runs below.
    table->reloadData();
    // Either way the last icons show first and the list rolls back to its first ones.
    if (direction == LIST_DIRECTION_VERTICAL) {
        table->setContentOffset(table->maxContainerOffset(), false);
        table->setContentOffsetInDuration(table->minContainerOffset(), kSlideSeconds);
    } else {
        table->setContentOffset(table->minContainerOffset(), false);
        table->setContentOffsetInDuration(table->maxContainerOffset(), kSlideSeconds);
    }
}

// In a vertical list this is the reverse run, from the first icons to the last.
void QuibListView::onRunStartSlideEnd() {
    TableView* table = tableView.get();
    if (!table) return;
    table->reloadData();
    table->setContentOffset(table->minContainerOffset(), false);
    table->setContentOffsetInDuration(table->maxContainerOffset(), kSlideSeconds);
}

Vec2 QuibListView::getListMinContentOffset() const {
    TableView* table = tableView.get();
    return table ? table->minContainerOffset() : Vec2();
}

void QuibListView::onListVisible(bool visible, int hideSide) {
    Node* ui = getUINode();
    if (!tableView.get() || !ui) return;
    // A hide still under way would otherwise carry on and make a list that was just shown
    // invisible at its end.
    ui->stopAllActions();
    if (visible) {
        setVisible(true);
        ui->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, savedPosition)));
        return;
    }
    // Measured from the resting place, not the current one, so repeated hides do not drift. With x
    // 900, a background 200 wide and scale 0.5, the list goes to 1000, or to 800 for side 1; a
    // horizontal list goes down whatever the side. Without a background it stays in place and just
    // vanishes at the end.
    Vec2 off = savedPosition;
    Node* bg = ui->getChildByName(kBgName);
    const Size bgSize = bg ? bg->getContentSize() : Size();
    if (direction != LIST_DIRECTION_VERTICAL)
        off.y -= bgSize.height * ui->getScaleY();
    else if (hideSide == 1)
        off.x -= bgSize.width * ui->getScaleX();
    else
        off.x += bgSize.width * ui->getScaleX();
    // The action belongs to the UI node, which may outlive the list if held elsewhere; a weak
    // pointer then turns the last step into nothing.
    engine::WeakPtr<Node> list(this);
    ui->runAction(engine::Sequence::create(
        engine::DelayTime::create(kHideDelaySeconds),
        engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, off)), engine::CallFunc::create([list] {
            if (Node* self = list.get()) self->setVisible(false);
        })));
}
