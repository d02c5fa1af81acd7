#pragma once
// One ad of the interstitial feed: an icon and two rows of pictures, portrait and
// landscape. Each URL list has its parallel picture list (null until downloaded).

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"

struct KVAD_CHAYE_TYPE {
    int advert_id = 0;
    std::string advert_code;
    std::string advert_name;
    std::string advert_bag;
    std::string ios_id;
    std::string advert_image;
    engine::RefPtr<engine::Image> icon;
    std::vector<std::string> portraitUrls;
    std::vector<engine::RefPtr<engine::Image>> portraitImages;
    std::vector<std::string> landscapeUrls;
    std::vector<engine::RefPtr<engine::Image>> landscapeImages;
};
