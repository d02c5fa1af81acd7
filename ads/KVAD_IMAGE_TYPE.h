#pragma once
// One picture of the house-ad picture cache, under the URL it was downloaded from.

#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"

struct KVAD_IMAGE_TYPE {
    // Exactly as the feed reply gave it.
    std::string url;
    // Shared with the feed records; the cache's own reference keeps it for the run.
    engine::RefPtr<engine::Image> picture;
};
