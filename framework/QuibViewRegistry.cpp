/*
 * Keeps popup makers in a map built on first use.
 */
#include "framework/QuibViewRegistry.h"

#include <map>

namespace {
std::map<QuibPopup, QuibViewRegistry::Maker>& makers() {
    static std::map<QuibPopup, QuibViewRegistry::Maker> all;
    return all;
}
}  // namespace

void QuibViewRegistry::registerPopup(QuibPopup popup, Maker maker) {
    if (maker) makers()[popup] = std::move(maker);
    else makers().erase(popup);
}

engine::Node* QuibViewRegistry::makePopup(QuibPopup popup) {
    auto it = makers().find(popup);
    // Looking up with find adds no empty entry, and calling an empty maker would throw.
    return it == makers().end() ? nullptr : it->second();
}
