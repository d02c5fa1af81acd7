#include "framework/LanguageManager.h"

#include <string>

#include "ads/QuibSDKManager.h"

namespace {
LanguageManager*& instance() {
    static LanguageManager* manager = nullptr;
    return manager;
}
}  // namespace

LanguageManager* LanguageManager::getInstance() {
    if (!instance()) {
        instance() = new LanguageManager();
        instance()->setCurrentLanguage(0);
    }
    return instance();
}

void LanguageManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

void LanguageManager::setCurrentLanguage(LANGUAGE_TYPE language) {
    if (language != 0) {
        current_ = language;
        return;
    }
    const std::string device = QuibSDKManager::getLanguage();
    current_ = device.size() >= 2 && device.compare(0, 2, "zh") == 0 ? 1 : 2;
}
