#pragma once
// The game's language, its text table and the language-changed flag that the
// scene switch consumes. The language comes from the device at first use
// (Chinese for "zh…", English for everything else) and is not stored; the
// chooser changes it for the rest of the run.
//
// A table is "language/language_" + word + ".xml": a property list whose root is
// an array of dictionaries, each with the strings "id" and "info". A table that
// is missing, is not such a list, or has one element without both strings reads
// as empty: the game shows its words as pictures, so a bad table costs nothing.

#include <string>
#include <vector>

#include "engine/PlistValue.h"

// 1 Chinese, 2 English, 3 Arabic, 4 Portuguese, 5 Spanish, 6 Vietnamese,
// 7 Indonesian, 8 Russian, 9 French, 10 Korean, 11 Japanese, 12 Thai, 13 German;
// 0 follows the device (only as an argument). Layouts address a language by a
// node tagged with its value.
using LANGUAGE_TYPE = int;

class LanguageManager {
public:
    // Made at the first call, which asks the device for the language.
    static LanguageManager* getInstance();
    // Forgets the run's language, table and flag (the next getInstance asks the
    // device again).
    static void destroyInstance();

    // 0 asks the device; any other value is taken as it is (no range check: a
    // value outside 1..13 names a table without a word, which reads as empty).
    // Either way the table is read again.
    void setCurrentLanguage(LANGUAGE_TYPE language);
    LANGUAGE_TYPE getCurrentLanguage() const { return current_; }
    // Replaces the table with the current language's.
    void readLanguage();
    // The "info" of the first entry whose "id" is `id`; "" when none is.
    std::string getInfo(const std::string& id) const;
    const std::vector<engine::PlistValue>& getTable() const { return table_; }

    virtual bool getIsXiuGai() const { return changed_; }
    virtual void setIsXiuGai(bool changed) { changed_ = changed; }

    // The device's answer as a language: 1 when it starts with "zh", else 2.
    static LANGUAGE_TYPE getDeviceLanguage(const std::string& answer);
    // "language/language_" + the language's word + ".xml" (no word outside 1..13).
    static std::string getLanguageFile(LANGUAGE_TYPE language);
    // The entries of a table file; empty when it is missing or malformed.
    static std::vector<engine::PlistValue> readTable(const std::string& file);

private:
    LanguageManager() = default;
    virtual ~LanguageManager() = default;

    LANGUAGE_TYPE current_ = 1;
    std::vector<engine::PlistValue> table_;
    bool changed_ = false;
};
