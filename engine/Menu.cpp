/*
 * Follows one button press at a time from touch-down to release over the menu's children. onEnter
 * registers a listener whose callbacks lead to the touch handlers; touchBegan records the item and
 * the touch id, and touchMoved switches the item's look. Lifting and cancelling both end in
 * finishPress, which clears the press before it calls the item. Exit and cleanup cancel an open
 * press first.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Texture2D.h"

namespace engine {

Menu::Menu() = default;

Menu* Menu::create() { return createObject<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItemImage*>& items) {
    Menu* menu = create();
    if (!menu) return nullptr;
    for (MenuItemImage* item : items)
        if (item) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // Created once and reused on later entries; the callbacks hold a plain this pointer.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        if (!listener_) return;
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
        listener_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
        listener_->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
        listener_->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    }
    // Re-parenting without cleanup keeps the listener registered.
    if (!listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    touchCancelled();
    Node::onExit();
}

void Menu::cleanup() {
    touchCancelled();
    Node::cleanup();
}

bool Menu::accepts(const MenuItemImage* item, const Vec2& world) const {
    // The parent test matters in mid-press: pressed_ keeps a removed item alive, but it must no
    // longer light up or fire.
    return item && item->getParent() == this && item->isVisible() && item->isEnabled() && item->hitTestWorld(world);
}

MenuItemImage* Menu::getItemForTouch(const Vec2& world) const {
    const auto& kids = getChildren();
    // Children come in draw order, so walking backwards meets the top-most first. Other kinds of
    // node become null in the cast and are refused by accepts.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (accepts(item, world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // A touch the dispatcher has forgotten (cleared listeners) must not block the menu.
    if (tracking_ && !Director::getInstance()->getEventDispatcher()->isTouchActive(touchId_)) touchCancelled();
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    MenuItemImage* item = getItemForTouch(touch->getLocation());
    if (!item) return false;
    pressed_ = item;
    touchId_ = touch->getId();
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_ || !pressed_) return;
    const bool over = accepts(pressed_.get(), touch->getLocation());
    if (over && !pressed_->isSelected()) pressed_->selected();
    else if (!over && pressed_->isSelected()) pressed_->unselected();
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    finishPress(true, touch->getLocation());
}

void Menu::touchCancelled() {
    if (tracking_) finishPress(false, Vec2());
}

void Menu::finishPress(bool activate, const Vec2& world) {
    // The item's callback may drop the last outside reference to this menu, so hold one until the
    // function returns.
    RefPtr<Menu> keep(this);
    // Cleared before the item is called: if its callback removes the menu, onExit calls
    // touchCancelled again, which then finds tracking_ false and does nothing.
    RefPtr<MenuItemImage> item = std::move(pressed_);
    pressed_.reset();
    tracking_ = false;
    if (!item) return;
    // Repeats the tests of a new press, so a menu disabled or hidden while the finger was down
    // does not fire.
    const bool fire = activate && enabled_ && isVisibleInTree() && accepts(item.get(), world);
    item->unselected();
    if (fire) item->activate();
}

}  // namespace engine
