#pragma once
// One ad of the banner feed: its one picture URL and, once downloaded, the picture.

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"

struct KVAD_BANNER_TYPE {
    int advert_id = 0;
    std::string advert_code;
    std::string advert_name;
    std::string advert_bag;
    std::string ios_id;
    std::vector<std::string> imageUrls;
    // Parallel to imageUrls; null until the picture is there.
    std::vector<engine::RefPtr<engine::Image>> images;
};
