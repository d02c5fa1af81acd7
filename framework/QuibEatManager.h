#pragma once
// Erasing a picture to transparent under the finger ("eating" it away). The
// picture and the sprite that shows it are given with addEatImage; until both
// are there every operation does nothing.
//
// Pixels are addressed with rows counted upward, as the painter does.

#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class Touch;
}

class QuibEatManager {
public:
    static QuibEatManager* getInstance();

    // Loads `file` (through the search paths) as the picture to erase and
    // remembers the sprite that shows it.
    void addEatImage(engine::Sprite* sprite, const std::string& file);
    // Clears the alpha of every pixel strictly within `radius` of the touch (in
    // the sprite's node space), then shows the picture on the sprite.
    void onClick(const engine::Touch* touch, int radius);
    // Clears one pixel's alpha (the sprite is not updated).
    void onChangeRGB(int x, int y);

    engine::Image* getImage() const { return image_.get(); }
    engine::Sprite* getSprite() const { return sprite_.get(); }

    // No picture and no sprite (tests start each run fresh).
    void resetToDefaults();

private:
    QuibEatManager() = default;
    ~QuibEatManager() = default;

    bool ready() const;

    engine::RefPtr<engine::Image> image_;
    engine::WeakPtr<engine::Sprite> sprite_;
};
