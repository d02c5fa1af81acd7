/*
 * Keeps one unowned pointer in a function-local static and answers a shared do-nothing object
 * while it is null.
 */
#include "framework/QuibHouseAds.h"

namespace {
QuibHouseAds*& installed() {
    static QuibHouseAds* ads = nullptr;
    return ads;
}
}  // namespace

QuibHouseAds* QuibHouseAds::getInstance() {
    static QuibHouseAds none;
    QuibHouseAds* ads = installed();
    return ads ? ads : &none;
}

void QuibHouseAds::install(QuibHouseAds* ads) { installed() = ads; }
