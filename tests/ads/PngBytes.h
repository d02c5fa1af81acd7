#pragma once
// A picture as the bytes of a PNG file, as a download would bring it.

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "support/TempFolder.h"

namespace adstest {

// `rgba` (w x h pixels, rows from the top) encoded as a PNG; "" when it cannot be written.
inline std::string pngOf(const std::vector<unsigned char>& rgba, int w, int h) {
    engine::RefPtr<engine::Image> image(engine::Image::create());
    image->initWithRawData(rgba.data(), w, h);
    testsupport::TempFolder folder;
    if (!image->saveToFile(folder.path() + "/p.png")) return {};
    return folder.read("p.png");
}

}  // namespace adstest
