#pragma once
// One icon of a scrolling list (QuibListView): a picture "icon" inside a node 28 %
// larger than it, so that the list's cells get a margin. It knows its number in
// the list, the kind of list (style), its picture file, its kind name (for the
// lock table) and whether it is locked; a locked icon carries a LockView badge.
//
// Each stage derives its own icon class and overrides onClick to store and apply
// the choice. The list holds a reference to each of its icons; the icon's list
// field is weak.

#include <string>
#include <utility>

#include "engine/Ref.h"
#include "framework/QuibDropView.h"

namespace engine {
class Texture2D;
}

class QuibListIconView : public QuibDropView {
public:
    QUIB_CREATE_FUNC(QuibListIconView)

    // --- virtual operations, in slot order (after QuibDropView's) --------------
    // The icon was chosen (tapped, or dragged out and dropped). Empty.
    virtual void onClick();
    virtual int getIconNum() const { return iconNum; }
    virtual void setIconNum(int num) { iconNum = num; }
    virtual int getIconStyle() const { return iconStyle; }
    virtual void setIconStyle(int style) { iconStyle = style; }
    virtual engine::Node* getListView() const { return listView.get(); }
    virtual void setListView(engine::Node* list) { listView = list; }
    virtual std::string getFileName() const { return fileName; }
    virtual void setFileName(std::string file) { fileName = std::move(file); }
    virtual std::string getIconName() const { return iconName; }
    virtual void setIconName(std::string name) { iconName = std::move(name); }
    virtual bool getIsLock() const { return isLock; }
    virtual void setIsLock(bool lock) { isLock = lock; }

    // Builds the picture and badges the icon if it is locked; set the icon name and
    // number first. With a null texture (every caller): a sprite of `file` as the
    // child "icon", the icon 1.28 times its size and anchored at its centre; an
    // icon that already has an "icon" gets the new sprite inside that one instead.
    // With a texture: the sprite is drawn at half the design scale and the icon is
    // 0.125 times its size.
    void addFile(const std::string& file, engine::Texture2D* texture);
    // The selection look: selected, the picture turns grey and pulses for ever;
    // otherwise it is white at scale 1.
    void onClickEffect(bool selected);
    // A background picture (tag 111) the icon takes its size from.
    void addBgFile(const std::string& file);
    // Where a chosen picture starts its flight, in world space: the list's dragged
    // copy where the finger let go of it, else the icon itself.
    engine::Vec2 getStartPoint() const;

    static constexpr const char* kIconName = "icon";
    static constexpr float kCellMargin = 1.28f;
    static constexpr int kBgTag = 111;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kPulseScale = 0.9f;

    QuibListIconView() = default;

protected:
    ~QuibListIconView() override = default;

    int iconNum = 0;
    int iconStyle = 0;
    engine::WeakPtr<engine::Node> listView;
    std::string fileName;
    std::string iconName;
    bool isLock = false;
};
