/*
 * Keeps the enabled and selected flags of a button and derives its picture from them. The methods
 * that change a flag end in showState, which picks a file name and calls setTexture only if that
 * differs from the one showing.
 */
#include "engine/MenuItemImage.h"

#include "engine/Texture2D.h"

namespace engine {

MenuItemImage::MenuItemImage() = default;

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* item = new (std::nothrow) MenuItemImage();
    if (!item) return nullptr;
    // On failure the item is released here, so the caller gets null and has nothing to free.
    if (!item->initWithFiles(normal, selected, disabled, std::move(callback))) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, Callback callback) {
    // Only the normal picture is loaded now; the other names are just stored until showState picks
    // them.
    if (!initWithFile(normal)) return false;
    normalFile_ = normal;
    selectedFile_ = selected;
    disabledFile_ = disabled;
    callback_ = std::move(callback);
    return true;
}

void MenuItemImage::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Disabling drops the press, so enabling again shows the normal picture.
    if (!enabled_) selected_ = false;
    showState();
}

void MenuItemImage::selected() {
    if (!enabled_) return;
    selected_ = true;
    showState();
}

void MenuItemImage::unselected() {
    selected_ = false;
    showState();
}

void MenuItemImage::activate() {
    if (!enabled_) return;
    RefPtr<MenuItemImage> keep(this);
    // A copy: the callback may replace itself while it runs.
    Callback callback = callback_;
    if (callback) callback(this);
}

void MenuItemImage::showState() {
    const std::string* file = &normalFile_;
    // Disabled outranks selected, and without a disabled picture the item falls back to the normal
    // one.
    if (!enabled_ && !disabledFile_.empty()) file = &disabledFile_;
    else if (enabled_ && selected_ && !selectedFile_.empty()) file = &selectedFile_;
    if (*file != file_) setTexture(*file);
}

}  // namespace engine
