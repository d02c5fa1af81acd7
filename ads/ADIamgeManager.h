#pragma once
// The house-ad pictures of this run, by URL, so that the feeds fetch a picture
// once: a feed looks a URL up before it downloads and adds what it downloaded.
// At most kCapacity pictures; nothing is ever removed, replaced or stored.
// URLs are compared byte for byte (no case folding, no normalising).

#include <cstddef>
#include <string>
#include <vector>

#include "ads/KVAD_IMAGE_TYPE.h"
#include "engine/Image.h"

class ADIamgeManager {
public:
    static ADIamgeManager* getInstance();

    // Keeps `picture` under `url` while there is room and the URL is new; the
    // picture kept first under a URL stays. A null picture is not kept.
    void addImage(std::string url, engine::Image* picture);
    // The picture kept under `url`, or null.
    engine::Image* getImage(std::string url) const;

    size_t getCount() const { return images.size(); }
    // Empty again (tests start each run fresh).
    void resetToDefaults() { images.clear(); }

    static constexpr size_t kCapacity = 14;

private:
    ADIamgeManager() = default;

    std::vector<KVAD_IMAGE_TYPE> images;
};
