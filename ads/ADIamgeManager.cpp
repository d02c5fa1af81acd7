/*
 * Keeps the pictures in the order they came and finds them by a linear scan, which addImage() also
 * uses to refuse a known URL.
 */
#include "ads/ADIamgeManager.h"

#include <utility>

ADIamgeManager* ADIamgeManager::getInstance() {
    static ADIamgeManager* instance = new ADIamgeManager();
    return instance;
}

void ADIamgeManager::addImage(std::string url, engine::Image* picture) {
    if (!picture || images.size() >= kCapacity || getImage(url)) return;
    images.push_back({std::move(url), engine::RefPtr<engine::Image>(picture)});
}

// The pointer is only lent; the cache keeps its own reference.
engine::Image* ADIamgeManager::getImage(std::string url) const {
    for (const KVAD_IMAGE_TYPE& entry : images)
        if (entry.url == url) return entry.picture.get();
    return nullptr;
}
