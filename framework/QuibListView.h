#pragma once
// A scrolling list of icons at a screen edge: a table view inside the layout node
// "quyu" of the list's UI node, with the icons of a QuibListIconView vector as its
// cells. A tap on an icon chooses it (or starts the lock flow for a locked one);
// with drop allowed, a sideways move of more than 60 window pixels (upwards, on a
// horizontal list) drags an unlocked icon of number 0 or more out of the list.
//
// Each stage derives its own list: onRun loads the list layout (with "quyu" and
// "bg") and sets it as the UI node; addIconView fills it again on every change of
// category. The list takes over one reference to every icon it is given and lets
// go of it when the icons are replaced and when the list goes.
//
// Touches: the list's own one-finger listener at the fixed priority -1 (after the
// popups, ahead of every screen); it has no scene-graph listener and no effect
// tick. The touched icon is weak, cleared at every touch began and at every
// rebuild, so a touch never acts on an icon of an earlier touch or list.

#include <functional>
#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TableView.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "framework/QuibDropView.h"

class QuibListIconView;

// 1: icons top to bottom, dragged out sideways; 2: side by side, dragged out upwards.
using LIST_DIRECTION = int;
inline constexpr LIST_DIRECTION LIST_DIRECTION_VERTICAL = 1;
inline constexpr LIST_DIRECTION LIST_DIRECTION_HORIZONTAL = 2;

class QuibListView : public QuibDropView, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // Registers the listener at -1 and remembers where the UI node stands.
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // --- virtual operations, in slot order (after QuibDropView's) --------------
    // Drag-out hooks. By default the touched icon is dragged (its picture under the
    // finger) and, dropped anywhere, chosen as if tapped.
    virtual void onDropListBegan(engine::Touch* touch);
    virtual void onDropListMoved(engine::Touch* touch);
    virtual void onDropListEnded(engine::Touch* touch);
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long index) override;
    long numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    virtual bool getIsDroped() const { return isDroped; }
    virtual void setIsDroped(bool droped) { isDroped = droped; }

    // (Re)builds the table from the icons inside "quyu". The caller has retained
    // every icon once (and set its number, style, list, name, lock flag and file);
    // the list takes those references over and lets go of the previous icons.
    // Without a UI node or a "quyu" the icons are kept and no table is made.
    void addIconView(const std::vector<QuibListIconView*>& icons, LIST_DIRECTION direction);
    // Reloads and rolls from the last icons back to the first in 0.5 s.
    void onRunEndSlideStart();
    // Reloads and glides from the smallest offset to the largest in 0.5 s.
    void onRunStartSlideEnd();
    engine::Vec2 getListMinContentOffset() const;
    // Slides the UI node back home (0.5 s, back-out), or after 0.1 s off by the
    // width of "bg" (left with hideSide 1, right otherwise; down by its height on
    // a horizontal list) and then hides the list. Nothing without a table.
    void onListVisible(bool visible, int hideSide);
    // The slot of an icon: across a vertical list the width of "quyu", along it the
    // icon's height but at least 100 (the other way round on a horizontal list).
    engine::Size getIconSize(long index);

    engine::TableView* getTableView() const { return tableView.get(); }
    const std::vector<QuibListIconView*>& getIcons() const { return icons; }
    QuibListIconView* getTouchedIcon() const;
    bool getIsDragging() const { return isDragging; }
    LIST_DIRECTION getDirection() const { return direction; }
    const engine::Vec2& getSavedPosition() const { return savedPosition; }

    static constexpr int kTouchPriority = -1;
    // Window pixels a finger travels across the list before an icon comes out.
    static constexpr float kDragOutPixels = 60.0f;
    static constexpr float kMinCellSide = 100.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHideDelaySeconds = 0.1f;

protected:
    QuibListView() = default;
    ~QuibListView() override;

    // The stages' right-edge list layout "frame_list.csb", fitted to the window's
    // height, as the UI node.
    void loadRightEdgeLayout();
    // The stages' icon lists: `count` icons from `make` (a null one is left out),
    // numbered from 0, of style `kind`, named `iconName` for the locks, each with the
    // picture `file(number)`; then the vertical table, drag-out as `dropOut`, the
    // slide in and the roll back to the first icon.
    void fillVerticalList(int kind, int count, const std::string& iconName,
                          const std::function<QuibListIconView*()>& make, const std::function<std::string(int)>& file,
                          bool dropOut);

    engine::Node* getQuYu() const;
    QuibListIconView* iconAt(long index) const;
    void releaseIcons();

    // The table is a child of "quyu"; weak, so a layout torn down under it reads null.
    engine::WeakPtr<engine::TableView> tableView;
    // One reference held on each.
    std::vector<QuibListIconView*> icons;
    engine::Vec2 savedPosition;
    engine::Vec2 touchStart;
    bool isDragging = false;
    LIST_DIRECTION direction = LIST_DIRECTION_VERTICAL;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    engine::WeakPtr<QuibListIconView> touchedIcon;
    bool isDroped = false;
};
