#pragma once
// One ad of the rewarded feed: at most one picture (the first portrait one).

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"

struct KVAD_REWARDVIDEO_TYPE {
    int advert_id = 0;
    std::string advert_code;
    std::string advert_name;
    std::string advert_bag;
    std::string ios_id;
    std::vector<std::string> imageUrls;
    std::vector<engine::RefPtr<engine::Image>> images;
};
