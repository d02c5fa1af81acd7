#pragma once
// Holds menu items and turns touches into their activation. A node with anchor
// (0, 0) at (0, 0), the window's size; its items are placed in its space.
//
// While running it has one swallowing touch listener at scene-graph priority. A
// touch is claimed only when the menu is enabled, it and all its ancestors are
// visible, and a visible, enabled item lies under the finger (the item's own
// rectangle under its full world transform, edges included, never at zero scale;
// the top-most item wins). The pressed item shows as selected while the finger
// stays on it, loses it when the finger moves off and regains it when it comes
// back, and activates when the finger is lifted over it. One touch at a time.

#include <vector>

#include "engine/EventListener.h"
#include "engine/MenuItemImage.h"
#include "engine/Node.h"

namespace engine {

class Menu : public Node {
public:
    static Menu* create();
    // Null items are skipped.
    static Menu* createWithArray(const std::vector<MenuItemImage*>& items);
    template <class... More>
    static Menu* create(MenuItemImage* first, More*... more) {
        return createWithArray({first, more...});
    }
    bool init() override;
    const char* getKind() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The top-most visible, enabled item under a window point, or null.
    MenuItemImage* getItemForTouch(const Vec2& world) const;
    // The item being pressed, or null.
    MenuItemImage* getSelectedItem() const { return pressed_.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    Menu();

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    bool accepts(const MenuItemImage* item, const Vec2& world) const;
    void finishPress(bool activate, const Vec2& world);

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItemImage> pressed_;
    int touchId_ = 0;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
