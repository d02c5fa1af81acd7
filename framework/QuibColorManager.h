#pragma once
// Flood-fill colouring of a picture shown by a sprite: a tap picks the colour of
// the region under it and fills that region with another colour. Black pixels
// are outlines: they are never picked and stop a fill.
//
// Pixels are addressed with rows counted upward, as the painter does (picture
// row H - y). Filled pixels carry alpha 254 while a fill runs, so no pixel is
// filled twice; drawImageEnd puts them back to 255.

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

// One pixel of a fill generation.
struct DRAWCOLOR {
    int x = 0;
    int y = 0;
};

class QuibColorManager {
public:
    static QuibColorManager* getInstance();

    // Drops the previous picture, loads `file` (through the search paths) as the
    // one to colour and remembers the sprite that shows it.
    void addColorImage(engine::Sprite* sprite, const std::string& file);
    // Picks the colour at (x, y) when the pixel is inside and not black.
    bool onClickColor(int x, int y);
    // Fills one pixel of the picked colour (and alpha 255) with `color`, alpha 254.
    bool drawImage(int x, int y, engine::Color3B color);
    // Fills outward from p by generations: first its four neighbours, then the
    // neighbours of every pixel a generation filled, until one fills nothing.
    void decodeDrawImage(const engine::Vec2& p, engine::Color3B color);
    // Every alpha of 254 or more back to 255.
    void drawImageEnd();
    // A tap at a world point: pick there, fill, show the picture on the sprite.
    void drawColor(const engine::Vec2& point, engine::Color3B color);
    // The same from the point and from 10 pixels left of, above, right of and
    // below it, each probe picking its own colour; one new texture at the end.
    void drawCircleColor(const engine::Vec2& point, engine::Color3B color);

    engine::Image* getImage() const { return image_.get(); }
    engine::Sprite* getSprite() const { return sprite_.get(); }
    engine::Color3B getPickedColor() const { return picked_; }

    // No picture, no sprite, black picked (tests start each run fresh).
    void resetToDefaults();

private:
    QuibColorManager() = default;
    ~QuibColorManager() = default;

    // Picks at a node-space point and fills from it; false when nothing was picked.
    bool fillFrom(const engine::Vec2& p, engine::Color3B color);
    void showImage();

    engine::RefPtr<engine::Image> image_;
    engine::WeakPtr<engine::Sprite> sprite_;
    engine::Color3B picked_{0, 0, 0};
};
