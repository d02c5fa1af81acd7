#pragma once
// A menu button: a sprite (anchor 0.5, 0.5) that shows its normal picture, its
// selected picture while a finger presses it, and its disabled picture while
// disabled. An empty selected or disabled name reuses the normal picture. A Menu
// parent does the touch handling and calls activate() on release over the item.

#include <functional>
#include <string>

#include "engine/Sprite.h"

namespace engine {

class MenuItemImage : public Sprite {
public:
    // Gets the item itself as the sender.
    using Callback = std::function<void(Ref* sender)>;

    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    bool initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled,
                       Callback callback);
    const char* getKind() const override { return "MenuItemImage"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    void selected();
    void unselected();
    // Calls the callback when enabled. The item stays alive while it runs, even
    // when the callback removes it or its menu.
    void activate();

    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getSelectedFile() const { return selectedFile_; }
    const std::string& getDisabledFile() const { return disabledFile_; }

    MenuItemImage();

private:
    void showState();
    std::string normalFile_, selectedFile_, disabledFile_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
