/*
 * Keeps decoded pictures in two lists keyed by path, one for pictures painted into and one for
 * brush sources. A reload decodes into the existing image object, so raw pointers already handed
 * out still name it, and then records the whole picture as owed to the textures made from it.
 */
#include "framework/QuibDrawImageManager.h"

using engine::Image;
using engine::RefPtr;

namespace {

// The entry of `path` in `icons`, loaded from the file on a miss.
Image* cachedImage(std::vector<DrawImageIcon>& icons, const std::string& path) {
    for (const DrawImageIcon& icon : icons)
        if (icon.path == path) return icon.image.get();
    RefPtr<Image> image(Image::create());
    if (!image) return nullptr;
    // A file that cannot be read stays cached as an empty image, so it is not
    // decoded again on every move and paints nothing.
    image->initWithImageFile(path);
    icons.push_back({path, image});
    return image.get();
}

}  // namespace

Image* QuibDrawImageManager::getInitImageIcon(const std::string& path) { return cachedImage(initIcons_, path); }

Image* QuibDrawImageManager::getDrawImageIcon(const std::string& path) { return cachedImage(drawIcons_, path); }

// Entries whose texture or picture has gone are dropped first. The rest gather boxes by union
// until showWorkingPicture copies the area and empties the box.
void QuibDrawImageManager::oweToTextures(const Image* working, const engine::PixelBox& box) {
    std::erase_if(painted_, [](const PaintedTexture& p) { return !p.texture || !p.working; });
    for (PaintedTexture& p : painted_)
        if (p.working.get() == working) p.owed = p.owed.unite(box);
}

void QuibDrawImageManager::onClearDrawImage(const std::string& workingPath) {
    for (DrawImageIcon& icon : initIcons_) {
        if (icon.path != workingPath) continue;
        icon.image->initWithImageFile(workingPath);
        oweToTextures(icon.image.get(), engine::PixelBox::sized(icon.image->getWidth(), icon.image->getHeight()));
        return;
    }
}

// The entry keeps workingPath as its key whatever file filled it, so a later onClearDrawImage
// brings back workingPath's own pixels.
void QuibDrawImageManager::onDrawImageAll(const std::string& workingPath, const std::string& otherPath) {
    for (DrawImageIcon& icon : initIcons_) {
        if (icon.path != workingPath) continue;
        icon.image->initWithImageFile(otherPath);
        oweToTextures(icon.image.get(), engine::PixelBox::sized(icon.image->getWidth(), icon.image->getHeight()));
        return;
    }
    RefPtr<Image> image(Image::create());
    if (!image) return;
    image->initWithImageFile(otherPath);
    initIcons_.push_back({workingPath, image});
}

bool QuibDrawImageManager::getPixelOffset(const Image* image, int x, int y, size_t* offset) {
    if (!image || image->empty()) return false;
    const long long w = image->getWidth(), h = image->getHeight();
    if (x < 0 || x >= w || y < 0 || y > h) return false;
    // In a 10 x 10 picture of 400 bytes, (3, 10) gives 12 and (3, 1) gives 372, while (3, 0) gives
    // 412 and fails the length test below.
    const long long o = 4 * (x + w * (h - y));
    if (size_t(o) + 3 >= image->getDataLen()) return false;
    if (offset) *offset = size_t(o);
    return true;
}

void QuibDrawImageManager::resetImageState() {
    queue_.clear();
    painted_.clear();
    initIcons_.clear();
    drawIcons_.clear();
    changed_ = false;
    // These point into the caches without owning anything, so they must not outlive the clearing
    // above.
    initImage_ = nullptr;
    drawImage_ = nullptr;
    isAuto_ = false;
    radius_ = 0;
    drawType_ = DRAWTYPE_COPY;
    lastPoint_ = engine::Vec2();
}
