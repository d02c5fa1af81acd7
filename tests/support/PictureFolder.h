#pragma once
// A temp folder that is the resource root while it lives (ResourceFolder, search
// paths emptied), with a way to write small RGBA pictures (and other files) into it
// by relative name.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "support/ResourceFolder.h"

namespace testsupport {

class PictureFolder {
public:
    // Colour of the pixel in column x of picture row `row` (rows from the top).
    using Shader = std::function<engine::Color4B(int x, int row)>;

    PictureFolder() = default;
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    // Writes a PNG at `name` under the root; false if it could not be written.
    bool write(const std::string& name, int w, int h, const Shader& shader) const {
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                const engine::Color4B c = shader(x, row);
                unsigned char* p = &px[(size_t(row) * size_t(w) + size_t(x)) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        engine::RefPtr<engine::Image> image(engine::Image::create());
        if (!image->initWithRawData(px.data(), w, h)) return false;
        const std::filesystem::path full = folder_.file(name);
        std::filesystem::create_directories(full.parent_path());
        return image->saveToFile(full.string());
    }
    bool write(const std::string& name, int w, int h, engine::Color4B fill) const {
        return write(name, w, h, [fill](int, int) { return fill; });
    }

    // Writes any other file (a layout, a data file) and returns its full path.
    std::string writeText(const std::string& name, const std::string& contents) const {
        return folder_.write(name, contents);
    }

    const std::string& path() const { return folder_.path(); }

private:
    ResourceFolder folder_{true};
};

}  // namespace testsupport
