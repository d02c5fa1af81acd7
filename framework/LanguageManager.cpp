/*
 * Keeps the run's language and its text table behind one shared object. Choosing a language
 * settles the number, turns it into a file name and reads that file into the table, which text
 * lookups then scan. Table entries are checked once on reading, so lookups fetch both strings
 * without testing them again.
 */
#include "framework/LanguageManager.h"

#include <algorithm>

#include "engine/Plist.h"
#include "framework/QuibLog.h"
#include "framework/QuibSDKManager.h"

namespace {
// Returned by reference so that creation and destruction write the same static pointer.
LanguageManager*& instance() {
    static LanguageManager* manager = nullptr;
    return manager;
}

// The file-name word of each language, indexed by LANGUAGE_TYPE - 1.
constexpr const char* kWords[] = {"zhongwen",  "yingyu", "alaboyu", "putaoyayu", "xibanyayu", "yuenanyu", "yinniyu",
                                  "eyu",       "fayu",   "hanyu",   "riyu",      "taiyu",     "deyu"};
constexpr int kLanguageCount = int(sizeof(kWords) / sizeof(kWords[0]));

bool isEntry(const engine::PlistValue& value) {
    if (!value.isDictionary()) return false;
    const engine::PlistValue* id = value.find("id");
    const engine::PlistValue* info = value.find("info");
    return id && info && id->isString() && info->isString();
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
    // Pointers obtained earlier from getInstance dangle after this; the reset to null is what lets
    // the next call build a new object.
    delete instance();
    instance() = nullptr;
}

LANGUAGE_TYPE LanguageManager::getDeviceLanguage(const std::string& answer) {
    // Only Chinese and English are picked by themselves; the rest need the chooser.
    return answer.size() >= 2 && answer.compare(0, 2, "zh") == 0 ? 1 : 2;
}

std::string LanguageManager::getLanguageFile(LANGUAGE_TYPE language) {
    // Language 13 takes kWords[12], "deyu"; 14 takes the empty word and gives
    // "language/language_.xml".
    const std::string word = language >= 1 && language <= kLanguageCount ? kWords[language - 1] : "";
    return "language/language_" + word + ".xml";
}

std::vector<engine::PlistValue> LanguageManager::readTable(const std::string& file) {
    std::vector<engine::PlistValue> table = engine::Plist::readArray(file);
    // All or nothing: one bad entry means a broken file, not a partial table.
    if (!std::all_of(table.begin(), table.end(), isEntry)) {
        QuibLog::debug("language", file + ": an entry without the strings \"id\" and \"info\"");
        table.clear();
    }
    return table;
}

void LanguageManager::setCurrentLanguage(LANGUAGE_TYPE language) {
    // The 0 is resolved before it is stored, so getCurrentLanguage never answers 0.
    current_ = language != 0 ? language : getDeviceLanguage(QuibSDKManager::getLanguage());
    readLanguage();
}

void LanguageManager::readLanguage() { table_ = readTable(getLanguageFile(current_)); }

std::string LanguageManager::getInfo(const std::string& id) const {
    for (const engine::PlistValue& entry : table_)
        if (entry["id"].asString() == id) return entry["info"].asString();
    return "";
}
