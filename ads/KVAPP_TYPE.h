#pragma once
// One of the maker's other apps in the cross-promotion list.

#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"

struct KVAPP_TYPE {
    // 1-based position in the server's list (skipped entries still count).
    int id = 0;
    std::string app_name;
    std::string app_url;
    std::string app_image;
    std::string app_bag;
    // Null until the icon has been downloaded.
    engine::RefPtr<engine::Image> icon;
};
