#pragma once
// One ad of the own house-ad feed: what to show (a picture, or a video with its
// poster picture) and what a tap opens (advert_bag).

#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"

struct KVAD_TYPE {
    int advert_id = 0;
    std::string advert_code;
    std::string advert_name;
    std::string advert_bag;
    // The picture to show: the ad's own, or a video's poster.
    std::string image;
    // A video URL, or "".
    std::string video;
    std::string ios_id;
    // Null until the picture of `image` has arrived.
    engine::RefPtr<engine::Image> picture;
};
